#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cv {

struct SpriteInfo {
    std::string sheet; // image file, relative to the content folder
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    float pivotX = 0; // pixels from the rect's top-left
    float pivotY = 0;
    int border[4] = {0, 0, 0, 0}; // left, bottom, right, top, for sliced drawing
};

// Every sprite of every sheet by id ("sheet/name").
class SpriteAtlas {
public:
    // Reads every *.atlas.json under p_folder. Bad files are logged and skipped.
    void loadFolder(const std::filesystem::path& p_folder, const std::filesystem::path& p_contentDir);
    const SpriteInfo* find(const std::string& p_id) const;
    const std::map<std::string, SpriteInfo>& sprites() const { return m_sprites; }
    std::vector<std::string> sheets() const;
    void add(const std::string& p_id, SpriteInfo p_info) { m_sprites[p_id] = std::move(p_info); }
    // One texture pixel of the sprite's image in texture widths (what scrolling offsets count in);
    // 0 for an unknown sprite.
    float texturePixel(const std::string& p_id) const {
        const SpriteInfo* l_info = find(p_id);
        return l_info && l_info->w > 0 ? 1.0f / static_cast<float>(l_info->w) : 0.0f;
    }

private:
    std::map<std::string, SpriteInfo> m_sprites;
};

} // namespace cv
