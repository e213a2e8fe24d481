#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

using ConnectionId = uint64_t;

// A typed signal. A connection may name an owner object: when the owner is gone the
// connection vanishes. Emitting is safe against handlers that connect, disconnect, or
// destroy the emitter.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    ~Signal() {
        if (!state_) return;
        if (state_->emitting > 0)
            state_->alive = false;  // the emit under way lets it go
        else
            delete state_;
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    ConnectionId connect(Handler fn, const Object* owner = nullptr) { return add(std::move(fn), owner, false); }
    ConnectionId connect_once(Handler fn, const Object* owner = nullptr) { return add(std::move(fn), owner, true); }
    void disconnect(ConnectionId id) {
        if (!state_) return;
        for (auto& c : state_->conns)
            if (c.id == id) c.removed = true;
        compact();
    }
    void disconnect_all() {
        if (!state_) return;
        for (auto& c : state_->conns) c.removed = true;
        compact();
    }
    bool is_connected(ConnectionId id) const {
        if (!state_) return false;
        for (auto& c : state_->conns)
            if (c.id == id && !c.removed && owner_ok(c)) return true;
        return false;
    }
    size_t connection_count() const {
        size_t n = 0;
        if (state_)
            for (auto& c : state_->conns) n += (!c.removed && owner_ok(c)) ? 1 : 0;
        return n;
    }

    void emit(Args... args) {
        if (!state_ || state_->conns.empty()) return;
        State& st = *state_;
        ++st.emitting;
        // Connections added during the emit are not called by it.
        size_t n = st.conns.size();
        for (size_t i = 0; i < n; ++i) {
            if (i >= st.conns.size()) break;
            Conn& c = st.conns[i];
            if (c.removed) continue;
            if (!owner_ok(c)) {
                c.removed = true;
                continue;
            }
            if (c.once) c.removed = true;
            Handler fn = c.fn;  // the handler may disconnect itself
            fn(args...);
            if (!st.alive) {  // the emitter was destroyed by a handler
                if (--st.emitting == 0) delete &st;
                return;
            }
        }
        --st.emitting;
        compact();
    }

private:
    struct Conn {
        ConnectionId id;
        Handler fn;
        ObjectId owner;
        bool has_owner;
        bool once;
        bool removed = false;
    };
    // Made on the first connection: most signals of most nodes never get one, and a signal that
    // is only a pointer keeps nodes small. A signal destroyed by a handler leaves its state to
    // the emits under way (`emitting` of them), the last of which frees it.
    struct State {
        std::vector<Conn> conns;
        ConnectionId next_id = 0;
        int emitting = 0;
        bool alive = true;  // false once the signal is gone
    };
    static bool owner_ok(const Conn& c) { return !c.has_owner || object_alive(c.owner); }
    ConnectionId add(Handler fn, const Object* owner, bool once) {
        if (!state_) state_ = new State;
        ConnectionId id = ++state_->next_id;
        state_->conns.push_back(
            Conn{id, std::move(fn), owner ? owner->get_instance_id() : ObjectId{}, owner != nullptr, once});
        return id;
    }
    void compact() {
        if (state_->emitting > 0) return;
        std::erase_if(state_->conns, [](const Conn& c) { return c.removed || !owner_ok(c); });
    }

    State* state_ = nullptr;  // owned
};

}  // namespace eng
