// BoxCollider: a box volume of `size` around `centre`, both in the object's own frame (the object's
// scale applies).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f), bool trigger = false)
        : size_(size), centre_(centre) {
        setTrigger(trigger);
    }

    const glm::vec3& size() const { return size_; }
    const glm::vec3& centre() const { return centre_; }
    void setSize(const glm::vec3& size);
    void setCentre(const glm::vec3& centre);

    WorldBox worldBox() const override;

private:
    glm::vec3 size_{1.0f};
    glm::vec3 centre_{0.0f};
};

}  // namespace engine
