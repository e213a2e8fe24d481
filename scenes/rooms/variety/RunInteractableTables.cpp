/*
 * Looks up the constant run-event tables by kind and builds the dialog's JSON from them. Prompts
 * and titles go through find_run_event_kind, whose null result selects the fallback, while looks
 * fall back to the last row of their table.
 */
#include "scenes/rooms/variety/RunInteractableTables.h"

#include "scenes/ui/Theme.h"

namespace game {

const RunEventKindRow* find_run_event_kind(std::string_view kind) {
    for (const RunEventKindRow& row : RUN_EVENT_KINDS)
        if (row.kind == kind) return &row;
    return nullptr;
}

std::string_view run_event_action(std::string_view kind) {
    const RunEventKindRow* row = find_run_event_kind(kind);
    return row ? row->action : RUN_EVENT_FALLBACK_ACTION;
}

std::string run_event_prompt(std::string_view kind, bool touch) {
    return std::string(touch ? "TAP - " : "E - ") + std::string(run_event_action(kind));
}

const RunEventLookRow& run_event_look(std::string_view kind) {
    // The last row has an empty kind and is reached only as the fallback. The returned reference
    // stays valid, as the table is a constant with static storage.
    for (const RunEventLookRow& row : RUN_EVENT_LOOKS)
        if (!row.kind.empty() && row.kind == kind) return row;
    return RUN_EVENT_LOOKS.back();
}

namespace {

// Alpha is dropped; the dialog's accent has three components.
nlohmann::json rgb(eng::Color c) {
    return nlohmann::json::array({c.r, c.g, c.b});
}

nlohmann::json choice_json(const RunEventChoiceRow& row, eng::Color event_accent) {
    nlohmann::json choice = {{"id", std::string(row.id)}, {"text", std::string(row.text)}};
    switch (row.from) {
        case ChoiceAccentFrom::Own:
            choice["accent"] = rgb(row.own);
            break;
        case ChoiceAccentFrom::Grey:
            choice["accent"] = rgb(theme::RUN_EVENT_CHOICE_GREY);
            break;
        case ChoiceAccentFrom::Event:
            choice["accent"] = rgb(event_accent);
            break;
        // The "accent" key is left out altogether, which is how a choice asks for the default.
        case ChoiceAccentFrom::None:
            break;
    }
    return choice;
}

}  // namespace

nlohmann::json run_event_definition(std::string_view kind, const std::string& label, eng::Color accent) {
    const RunEventKindRow* known = find_run_event_kind(kind);
    nlohmann::json choices = nlohmann::json::array();
    if (!known) {
        choices.push_back(choice_json(FALLBACK_CHOICE, accent));
        return {{"title", label}, {"subtitle", ""}, {"choices", std::move(choices)}};
    }
    for (const RunEventDialogRow& row : RUN_EVENT_DIALOGS) {
        if (row.kind != kind) continue;
        // The array always has three slots; choice_count keeps the blank third slot of a
        // two-choice row out of the dialog.
        for (size_t i = 0; i < row.choice_count; ++i) choices.push_back(choice_json(row.choices[i], accent));
        return {{"title", std::string(known->title)},
                {"subtitle", std::string(row.subtitle)},
                {"choices", std::move(choices)}};
    }
    // Reached only by a kind with a title but no dialog row, so a new kind needs a row in both
    // tables to offer choices.
    return {{"title", std::string(known->title)}, {"subtitle", ""}, {"choices", std::move(choices)}};
}

}  // namespace game
