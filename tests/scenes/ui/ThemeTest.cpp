/*
 * Builds buttons and panels through the theme's helpers and compares the resulting style boxes and
 * font colours with the look constants that were passed in. The button tests apply a look to a
 * fresh button and then read it back state by state; the panel test reads the box straight from
 * its look. No scene or run record takes part, so the cases share nothing and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "scenes/ui/Theme.h"

namespace theme = game::theme;
using eng::ButtonState;

namespace {

TEST(Theme, ButtonsFrameTheirAccentDimmedAtRestAndWholeUnderThePointer) {
    const eng::Color accent{0.5f, 1.0f, 0.25f, 0.4f};  // a see-through accent still draws opaque borders
    eng::Button b("B");
    theme::apply_button_look(b, theme::DIALOG_BUTTON, accent);
    // The frame's colour channels are scaled by 0.72 while alpha is set to 1: the accent's 0.5,
    // 1.0, 0.25 becomes 0.36, 0.72, 0.18, and its alpha of 0.4 is dropped.
    const eng::Color dimmed{0.5f * 0.72f, 1.0f * 0.72f, 0.25f * 0.72f, 1.0f};
    const eng::Color whole{0.5f, 1.0f, 0.25f, 1.0f};
    struct Case {
        ButtonState state;
        eng::Color fill, border;
    } cases[] = {
        {ButtonState::Normal, theme::BUTTON_FILL, dimmed},
        {ButtonState::Pressed, theme::BUTTON_PRESSED_FILL, dimmed},
        {ButtonState::Hover, theme::BUTTON_HOVER_FILL, whole},
        {ButtonState::Focus, theme::BUTTON_HOVER_FILL, whole},
        {ButtonState::Disabled, theme::DIALOG_BUTTON.disabled_fill, theme::DIALOG_BUTTON.disabled_border},
    };
    // Disabled takes its fill and border from the look and ignores the accent; the border width
    // and margins are the same in all five states.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        const eng::StyleBox box = b.get_style(c.state);
        EXPECT_EQ(box.bg_color, c.fill);
        EXPECT_EQ(box.border_color, c.border);
        EXPECT_EQ(box.border_width[eng::SideLeft], 1.0f);
        EXPECT_EQ(box.content_margin[eng::SideLeft], 7.0f);
        EXPECT_EQ(box.content_margin[eng::SideTop], 3.0f);
    }
}

TEST(Theme, TheTitleAndDialogButtonsKeepTheirOwnDifferences) {
    eng::Button dialog("Dialog"), title("Title"), untouched("Untouched");
    theme::apply_button_look(dialog, theme::DIALOG_BUTTON, theme::ACCENT);
    theme::apply_button_look(title, theme::TITLE_BUTTON, theme::ACCENT);
    EXPECT_EQ(title.get_style(ButtonState::Normal).content_margin[eng::SideLeft], 8.0f);
    EXPECT_NE(title.get_style(ButtonState::Disabled).bg_color,
              dialog.get_style(ButtonState::Disabled).bg_color);
    EXPECT_EQ(title.get_font_color(ButtonState::Focus), title.get_font_color(ButtonState::Hover));
    EXPECT_EQ(title.get_font_color(ButtonState::Disabled), theme::TITLE_BUTTON.text_disabled);
    // Focus is not in this list. A button that never had a look applied supplies the expected
    // colours, so the check follows the control's defaults if they change.
    for (ButtonState s :
         {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled})
        EXPECT_EQ(dialog.get_font_color(s), untouched.get_font_color(s))
            << "dialog buttons keep the controls' text";
}

TEST(Theme, PanelsTakeTheirMarginsAndShadowOnlyWhereTheLookGivesThem) {
    const eng::StyleBox dialog = theme::panel_box(theme::DIALOG_PANEL);
    // A box built with the same border width but no margins from a look; the dialog panel must end
    // up with this box's left margin.
    const eng::StyleBox plain = eng::StyleBox::flat({}, 2.0f, {}, 5.0f);
    EXPECT_EQ(dialog.border_width[eng::SideTop], 2.0f);
    EXPECT_EQ(dialog.content_margin[eng::SideLeft], plain.content_margin[eng::SideLeft]);
    EXPECT_EQ(dialog.shadow_color.a, 0.0f);

    const eng::StyleBox section = theme::panel_box(theme::SECTION_PANEL);
    EXPECT_EQ(section.content_margin[eng::SideLeft], 9.0f);
    EXPECT_EQ(section.content_margin[eng::SideRight], 9.0f);
    EXPECT_EQ(section.content_margin[eng::SideTop], 7.0f);
    EXPECT_EQ(section.content_margin[eng::SideBottom], 7.0f);

    const eng::StyleBox title = theme::panel_box(theme::TITLE_PANEL);
    EXPECT_EQ(title.shadow_color, (eng::Color{0, 0, 0, 0.45f}));
    EXPECT_EQ(title.shadow_offset, (eng::Vec2{0, 3}));
}

}  // namespace
