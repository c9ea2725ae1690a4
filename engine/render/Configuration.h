#pragma once

namespace engine {

// Capabilities of the graphics device. The renderer fills them in from GL when its context exists.
class Configuration {
public:
    static Configuration* getInstance();

    // Largest texture side in pixels (2048 until the renderer reports the device's value).
    int getMaxTextureSize() const { return m_maxTextureSize; }
    void setMaxTextureSize(int size) {
        if (size > 0) m_maxTextureSize = size;
    }

private:
    int m_maxTextureSize = 2048;
};

} // namespace engine
