/*
 * Stores the values between reading a description and building the ladybug, with no range checks.
 * KrLadybugSpriteLoader::parseData passes the current values as fallbacks for missing keys, so the
 * member initialisers act as the defaults. buildNode then hands the results to the sprite.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Point.h"

#include <string>

namespace kerrow {

// What a "ladybug_sprite" description says, carried from its loader to the ladybug. Initial
// values are the ladybug's own defaults.
class KrLadybugSpriteDef : public engine::Object {
public:
    // Autoreleased.
    static KrLadybugSpriteDef* create();

    const std::string& getFileName() const { return m_fileName; }
    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
    const engine::Point& getStartPosition() const { return m_startPosition; }
    void setStartPosition(const engine::Point& position) { m_startPosition = position; }
    const engine::Point& getFinishPosition() const { return m_finishPosition; }
    void setFinishPosition(const engine::Point& position) { m_finishPosition = position; }
    float getAngle() const { return m_angle; }
    void setAngle(float angle) { m_angle = angle; }
    float getVelocityShow() const { return m_velocityShow; }
    void setVelocityShow(float velocity) { m_velocityShow = velocity; }
    float getVelocityHide() const { return m_velocityHide; }
    void setVelocityHide(float velocity) { m_velocityHide = velocity; }
    float getDistanceToHide() const { return m_distanceToHide; }
    void setDistanceToHide(float distance) { m_distanceToHide = distance; }
    float getScale() const { return m_scale; }
    void setScale(float scale) { m_scale = scale; }

private:
    KrLadybugSpriteDef() = default;

    std::string m_fileName;
    engine::Point m_startPosition;
    engine::Point m_finishPosition;
    float m_angle = 0.0f;
    // The loader sets these on the ladybug even when the description leaves them out, so they
    // override the initialisers in KrLadybugSprite; change both together.
    float m_velocityShow = 100.0f;
    float m_velocityHide = 100.0f;
    float m_distanceToHide = 1000.0f;
    // Not a field of KrLadybugSprite: it goes to the node's own setScale, where 1 keeps the size.
    float m_scale = 1.0f;
};

} // namespace kerrow
