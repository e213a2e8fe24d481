/*
 * Runs one script against the real game with a simulated clock. Session resets the process-wide
 * state, builds the app on the null platform, registers the demo scenes and starts it, then reads
 * the script line by line and hands each command to execute. Input commands queue events on the
 * platform, and frames moves the clock and steps the main loop, which is when the game gets to
 * react. The rest print state to the output stream, write a screenshot or change the scene. The
 * first command that fails ends the run with status 2.
 */
#include "Runner.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "ControlsDemo.h"
#include "BossFight.h"
#include "EnemyDemo.h"
#include "EventsDemo.h"
#include "EnemyFight.h"
#include "StaffsDemo.h"
#include "EnemyLineup.h"
#include "FeaturesDemo.h"
#include "LootDemo.h"
#include "WeaponsDemo.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/io/UserDir.h"
#include "engine/math/Random.h"
#include "engine/os/OS.h"
#include "engine/render/Node2D.h"
#include "engine/ui/Gui.h"
#include "null/NullPlatform.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlRenderer.h"
#include "src/GameApp.h"

namespace headless {

namespace {

// The demangled name comes from malloc, hence the free deleter. If demangling fails, the raw name
// is used. Only the part after the last "::" is kept, so game::LootChest prints as LootChest.
std::string kind_of(const eng::Node& n) {
    int status = 0;
    const char* mangled = typeid(n).name();
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string k = status == 0 && d ? d.get() : mangled;
    if (auto p = k.rfind("::"); p != std::string::npos) k = k.substr(p + 2);
    return k;
}

// Goes depth first, parents before children, with two spaces for each level. Only nodes derived
// from Node2D get a position, and it is the global one.
void print_tree(const eng::Node& n, int depth, std::ostream& out) {
    out << std::string(depth * 2, ' ') << n.get_name() << " " << kind_of(n);
    if (auto* n2 = dynamic_cast<const eng::Node2D*>(&n)) {
        eng::Vec2 p = n2->get_global_position();
        out << " (" << p.x << ", " << p.y << ")";
    }
    out << "\n";
    for (auto& c : n.children()) print_tree(*c, depth + 1, out);
}

// Finds a key by trying the codes from 1 to 231 and comparing names exactly, case included. Codes
// without a name are skipped, so an empty argument matches nothing. On failure out is left unset.
bool parse_key(const std::string& name, eng::Key& out) {
    for (int code = 1; code < 232; ++code) {
        auto k = static_cast<eng::Key>(code);
        std::string kn = eng::default_key_name(k);
        if (!kn.empty() && kn == name) {
            out = k;
            return true;
        }
    }
    return false;
}

class Session {
public:
    Session(const Options& opts, std::ostream& out, std::ostream& err) : opts_(opts), out_(out), err_(err) {}

    int run(std::istream& script) {
        // The order matters from here on: the reset comes before the seed and the feature tags, so
        // that it cannot undo them, and all of this comes before the app is built.
        eng::set_user_data_dir(opts_.data_dir);
        std::error_code ec;
        std::filesystem::create_directories(opts_.data_dir, ec);
        // Every session starts from a fresh process state, also when one process runs several.
        game::reset_process_state();
        eng::global_rng().set_seed(opts_.seed);  // the fixed seed unless the command line chose one
        for (const std::string& tag : opts_.features) eng::OS::get().set_feature(tag, true);
        platform_.open_window({});
        // Text is laid out with the real font from the first frame on, as in the window.
        eng::install_sdl_fonts();
        app_ = std::make_unique<game::GameApp>(platform_);
        // The registry belongs to the app's tree, so the demo scenes can only be added once the
        // app exists; they are in place before it starts.
        register_controls_demo(app_->tree().registry());
        register_loot_demo(app_->tree().registry());
        register_weapons_demo(app_->tree().registry());
        register_features_demo(app_->tree().registry());
        register_events_demo(app_->tree().registry());
        register_enemy_demo(app_->tree().registry());
        register_enemy_fight(app_->tree().registry());
        register_enemy_lineup(app_->tree().registry());
        register_staffs_demo(app_->tree().registry());
        register_boss_fight(app_->tree().registry());
        app_->start();

        std::string line;
        int line_no = 0;
        while (std::getline(script, line)) {
            ++line_no;
            // A '#' starts a comment anywhere in a line, also inside an argument.
            if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
            std::istringstream words(line);
            std::string cmd;
            if (!(words >> cmd)) continue;
            std::string rest;
            // The argument keeps its inner spaces and loses the outer ones and a carriage return,
            // so "click-text  New Game " looks for "New Game".
            std::getline(words, rest);
            while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
            std::string problem;
            if (cmd == "quit") return 0;
            // line_no also counts blank and comment lines, so the number reported is the one an
            // editor shows.
            if (!execute(cmd, rest, problem)) {
                err_ << "script line " << line_no << ": " << problem << "\n";
                return 2;
            }
        }
        return 0;
    }

private:
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Three frames take 17 + 17 + 16 = 50 ms. The pattern restarts with each call, so a
            // single frame moves the clock by 17 ms, while the loop is always given exactly 1/60
            // s.
            platform_.advance_clock_msec(i % 3 == 2 ? 16 : 17);  // 1/60 s on average
            app_->loop().step(1.0 / 60.0);
        }
    }

    // Returns false with the reason in problem, or true once the command is done. Arguments are
    // checked before any event is queued, so a refused command sends nothing to the game.
    bool execute(const std::string& cmd, const std::string& arg, std::string& problem) {
        std::istringstream a(arg);
        if (cmd == "frames") {
            int n = 0;
            if (!(a >> n) || n < 0 || !nothing_after(a)) return fail(problem, "frames needs a count");
            frames(n);
        } else if (cmd == "press" || cmd == "release") {
            if (arg.empty()) return fail(problem, cmd + " needs an action");
            // A misspelt action would otherwise press nothing and the script would go on as if it had.
            if (!eng::Input::get().has_action(arg)) return fail(problem, "unknown action '" + arg + "'");
            eng::InputEvent ev;
            ev.type = eng::InputEventType::Action;
            ev.action = arg;
            ev.pressed = cmd == "press";
            // No frame is run here, unlike after the pointer and key commands: several actions can
            // be queued for the same frame, and they wait for the next command that steps the
            // loop. An action pressed needs its own release.
            platform_.queue_event(ev);
        } else if (cmd == "key") {
            eng::Key k;
            if (!parse_key(arg, k)) return fail(problem, "unknown key '" + arg + "'");
            // Both events are queued ahead of the one frame, so the key goes down and up within
            // the same step.
            platform_.queue_event(eng::InputEvent::key(k, true));
            platform_.queue_event(eng::InputEvent::key(k, false));
            frames(1);
        } else if (cmd == "click" || cmd == "touch") {
            float x, y;
            if (!(a >> x >> y) || !nothing_after(a)) return fail(problem, cmd + " needs X Y");
            pointer_press(cmd == "touch", {x, y});
        } else if (cmd == "touch-down" || cmd == "touch-drag" || cmd == "touch-up") {
            int finger;
            float x, y;
            if (!(a >> finger >> x >> y) || !nothing_after(a)) return fail(problem, cmd + " needs F X Y");
            if (finger < 0 || finger > MAX_FINGER)
                return fail(problem, cmd + ": fingers are 0 to " + std::to_string(MAX_FINGER));
            // A finger is down exactly while it has an entry in fingers_. That is what refuses a
            // second touch-down, and a drag or lift without a touch.
            const bool down = fingers_.count(finger) != 0;
            const eng::Vec2 p{x, y};
            if (cmd == "touch-down") {
                if (down) return fail(problem, "finger " + std::to_string(finger) + " is already down");
                platform_.queue_event(eng::InputEvent::touch(finger, true, p));
                fingers_[finger] = p;
            } else if (!down) {
                return fail(problem, "finger " + std::to_string(finger) + " is not down");
            } else if (cmd == "touch-drag") {
                // The drag carries the movement since the finger's last point: from (10, 20) to
                // (15, 26) it is (5, 6). The stored point is replaced only afterwards.
                platform_.queue_event(eng::InputEvent::drag(finger, p, p - fingers_[finger]));
                fingers_[finger] = p;
            } else {
                platform_.queue_event(eng::InputEvent::touch(finger, false, p));
                fingers_.erase(finger);
            }
            frames(1);
        } else if (cmd == "wheel") {
            std::string way;
            float x, y;
            if (!(a >> way >> x >> y) || (way != "up" && way != "down") || !nothing_after(a))
                return fail(problem, "wheel needs up or down, then X Y");
            const eng::MouseButton step =
                way == "up" ? eng::MouseButton::WheelUp : eng::MouseButton::WheelDown;
            // The pointer is moved first, so that the wheel turns over the given point. One press
            // and release of the wheel button make one notch.
            platform_.queue_event(eng::InputEvent::mouse_motion({x, y}, eng::Vec2{x, y} - pointer_));
            platform_.queue_event(eng::InputEvent::mouse_button(step, true, {x, y}));
            platform_.queue_event(eng::InputEvent::mouse_button(step, false, {x, y}));
            pointer_ = {x, y};
            frames(1);
        } else if (cmd == "move") {
            float x, y;
            if (!(a >> x >> y) || !nothing_after(a)) return fail(problem, "move needs X Y");
            platform_.queue_event(eng::InputEvent::mouse_motion({x, y}, eng::Vec2{x, y} - pointer_));
            pointer_ = {x, y};
            frames(1);
        } else if (cmd == "log") {
            for (auto& l : eng::log_lines()) out_ << l.text << "\n";
        } else if (cmd == "tree") {
            print_tree(*app_->tree().root(), 0, out_);
        } else if (cmd == "shot") {
            if (arg.empty()) return fail(problem, "shot needs a file name");
            // Off-screen software renderer: the same pixels on every run.
            if (!eng::capture_frame_png(app_->tree(), opts_.scale, arg))
                return fail(problem, "could not write screenshot '" + arg + "'");
        } else if (cmd == "texts") {
            for (const eng::ShownText& t : eng::visible_text_controls(app_->tree())) {
                eng::Control* c = t.control;
                eng::Rect2 r = c->get_screen_rect();
                // A tab parts the text from x, y, width and height. one_line removes tabs and line
                // breaks from the text, so each control stays on one line with a single tab.
                out_ << one_line(c->get_display_text()) << "\t" << number(r.position.x) << " "
                     << number(r.position.y) << " " << number(r.size.x) << " " << number(r.size.y) << "\n";
            }
        } else if (cmd == "click-text" || cmd == "touch-text") {
            if (arg.empty()) return fail(problem, cmd + " needs a text");
            eng::ShownText t = eng::topmost_control_with_text(app_->tree(), arg);
            if (!t.control) return fail(problem, "no visible control shows the text '" + arg + "'");
            // Aims at the centre of visible_rect, not of the full screen rectangle that texts
            // prints.
            pointer_press(cmd == "touch-text", t.visible_rect.center());
        } else if (cmd == "scene") {
            if (arg.empty()) return fail(problem, "scene needs a scene path");
            if (!app_->tree().change_scene(arg)) return fail(problem, "unknown scene '" + arg + "'");
            frames(1);
        } else {
            return fail(problem, "unknown command '" + cmd + "'");
        }
        return true;
    }

    // Press and release fall in separate frames, so the game sees the button or finger held for
    // one step; the whole press takes two frames. A touch uses finger 0 and does not enter it in
    // fingers_.
    void pointer_press(bool touch, eng::Vec2 p) {
        if (touch) {
            platform_.queue_event(eng::InputEvent::touch(0, true, p));
            frames(1);
            platform_.queue_event(eng::InputEvent::touch(0, false, p));
        } else {
            platform_.queue_event(eng::InputEvent::mouse_motion(p, p - pointer_));
            platform_.queue_event(eng::InputEvent::mouse_button(eng::MouseButton::Left, true, p));
            frames(1);
            platform_.queue_event(eng::InputEvent::mouse_button(eng::MouseButton::Left, false, p));
        }
        // Set after a touch as well, so the next mouse motion is measured from the touched point.
        pointer_ = p;
        frames(1);
    }

    // A text on one line: line breaks are written as the two characters backslash and n.
    static std::string one_line(const std::string& s) {
        std::string out;
        for (char ch : s) {
            if (ch == '\n')
                out += "\\n";
            else if (ch == '\t')
                out += ' ';
            else
                out += ch;
        }
        return out;
    }
    // Values within 0.001 of a whole number print as that number, which hides float noise: 11.9996
    // gives 12, while 12.25 stays as it is.
    static std::string number(float v) {
        std::ostringstream o;
        o << (std::fabs(v - std::round(v)) < 1e-3f ? std::round(v) : v);
        return o.str();
    }

    // True when the rest of a command's arguments is only blanks.
    static bool nothing_after(std::istringstream& a) {
        // Skipping blanks reaches the end for "12 " but stops at the x of "12 x". Callers ask only
        // after their values have been read, since a failed read could also leave the stream at
        // its end.
        a >> std::ws;
        return a.eof();
    }

    // Returns false so that a caller can store the reason and leave in one statement.
    static bool fail(std::string& problem, std::string why) {
        problem = std::move(why);
        return false;
    }

    Options opts_;
    std::ostream& out_;
    std::ostream& err_;
    // Declared before app_, which is built on it: members are destroyed in reverse order, so the
    // app goes first.
    eng::NullPlatform platform_;
    std::unique_ptr<game::GameApp> app_;
    eng::Vec2 pointer_{};
    // The fingers a script holds down, at their last point.
    static constexpr int MAX_FINGER = 9;
    std::map<int, eng::Vec2> fingers_;
};

}  // namespace

// Session sets whatever tags the options hold without asking here, so a caller has to check them
// beforehand.
bool is_runner_feature(const std::string& tag) {
    return tag == "mobile";
}

int run(const Options& opts, std::istream& script, std::ostream& out, std::ostream& err) {
    // Each call gets a new Session, so pointer and fingers start afresh; the process-wide state is
    // reset inside its run.
    Session s(opts, out, err);
    return s.run(script);
}

}  // namespace headless
