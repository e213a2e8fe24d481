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

    Signal() : alive_(std::make_shared<bool>(true)) {}
    ~Signal() { *alive_ = false; }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    ConnectionId connect(Handler fn, const Object* owner = nullptr) { return add(std::move(fn), owner, false); }
    ConnectionId connect_once(Handler fn, const Object* owner = nullptr) { return add(std::move(fn), owner, true); }
    void disconnect(ConnectionId id) {
        for (auto& c : conns_)
            if (c.id == id) c.removed = true;
        compact();
    }
    void disconnect_all() {
        for (auto& c : conns_) c.removed = true;
        compact();
    }
    bool is_connected(ConnectionId id) const {
        for (auto& c : conns_)
            if (c.id == id && !c.removed && owner_ok(c)) return true;
        return false;
    }
    size_t connection_count() const {
        size_t n = 0;
        for (auto& c : conns_) n += (!c.removed && owner_ok(c)) ? 1 : 0;
        return n;
    }

    void emit(Args... args) {
        if (conns_.empty()) return;
        std::shared_ptr<bool> alive = alive_;
        ++emitting_;
        // Connections added during the emit are not called by it.
        size_t n = conns_.size();
        for (size_t i = 0; i < n; ++i) {
            if (i >= conns_.size()) break;
            Conn& c = conns_[i];
            if (c.removed) continue;
            if (!owner_ok(c)) {
                c.removed = true;
                continue;
            }
            if (c.once) c.removed = true;
            Handler fn = c.fn;  // the handler may disconnect itself
            fn(args...);
            if (!*alive) return;  // the emitter was destroyed by a handler
        }
        --emitting_;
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
    static bool owner_ok(const Conn& c) { return !c.has_owner || object_alive(c.owner); }
    ConnectionId add(Handler fn, const Object* owner, bool once) {
        ConnectionId id = ++next_id_;
        conns_.push_back(Conn{id, std::move(fn), owner ? owner->get_instance_id() : ObjectId{}, owner != nullptr, once});
        return id;
    }
    void compact() {
        if (emitting_ > 0) return;
        std::erase_if(conns_, [](const Conn& c) { return c.removed || !owner_ok(c); });
    }

    std::vector<Conn> conns_;
    std::shared_ptr<bool> alive_;
    ConnectionId next_id_ = 0;
    int emitting_ = 0;
};

}  // namespace eng
