#pragma once
#include <cstdint>

namespace eng {

// Identity of an engine object. Ids are never reused within a process.
struct ObjectId {
    uint64_t value = 0;
    constexpr bool is_valid() const { return value != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// Is the object with this id still alive?
bool object_alive(ObjectId id);
Object* object_from_id(ObjectId id);
// How many objects have gone so far: while it stands, every object alive before is alive still.
uint64_t objects_gone();

// Base of every engine object with identity: registers itself so weak handles can tell
// whether it still exists.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId get_instance_id() const { return id_; }

private:
    ObjectId id_;
};

// A weak handle to an object: resolves to null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* obj) : id_(obj ? obj->get_instance_id() : ObjectId{}), ptr_(obj) {}
    T* get() const { return (ptr_ && object_alive(id_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_set() const { return id_.is_valid(); }
    void reset() { id_ = {}; ptr_ = nullptr; }
    ObjectId id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    ObjectId id_{};
    T* ptr_ = nullptr;
};

}  // namespace eng
