/*
 * Answers overlap queries from the ids held in bodies_ and areas_, and offers deferred switches
 * for the two monitoring flags. Because ids are held and not pointers, a listed object may be
 * freed in the meantime: queries check the id again and pass over objects that are gone or outside
 * the tree.
 */
#include "engine/physics/Area2D.h"

#include "engine/core/SceneTree.h"

namespace eng {

void Area2D::set_monitoring_deferred(bool on) {
    if (SceneTree* t = get_tree()) {
        // The area owns the call, so the tree makes it only while the area stands.
        t->call_deferred([this, on] { set_monitoring(on); }, this);
    } else {
        // Without a tree there is no queue to wait in, so the change applies at once.
        set_monitoring(on);
    }
}

void Area2D::set_monitorable_deferred(bool on) {
    if (SceneTree* t = get_tree()) {
        // The area owns the call, so the tree makes it only while the area stands.
        t->call_deferred([this, on] { set_monitorable(on); }, this);
    } else {
        set_monitorable(on);
    }
}

std::vector<Node2D*> Area2D::get_overlapping_bodies() const {
    std::vector<Node2D*> out;
    for (ObjectId id : bodies_)
        if (auto* n = dynamic_cast<Node2D*>(object_from_id(id)); n && n->is_inside_tree()) out.push_back(n);
    return out;
}

std::vector<Area2D*> Area2D::get_overlapping_areas() const {
    std::vector<Area2D*> out;
    for (ObjectId id : areas_)
        if (auto* n = dynamic_cast<Area2D*>(object_from_id(id)); n && n->is_inside_tree()) out.push_back(n);
    return out;
}

// Asks the filtered list and not bodies_ itself, so leftover ids alone do not make it true.
bool Area2D::has_overlapping_bodies() const { return !get_overlapping_bodies().empty(); }
bool Area2D::has_overlapping_areas() const { return !get_overlapping_areas().empty(); }

// Being listed is not enough: a body that has left the tree gives false.
bool Area2D::overlaps_body(const Node* body) const {
    if (!body) return false;
    for (ObjectId id : bodies_)
        if (id == body->get_instance_id()) return object_alive(id) && body->is_inside_tree();
    return false;
}

bool Area2D::overlaps_area(const Area2D* area) const {
    if (!area) return false;
    for (ObjectId id : areas_)
        if (id == area->get_instance_id()) return object_alive(id) && area->is_inside_tree();
    return false;
}

}  // namespace eng
