/*
 * Collects UI geometry into one vertex and one index array and cuts the indices into runs by
 * texture and clip. SetState only records what later geometry uses. A command appears or grows
 * when a triangle or quad is added, so a state change with nothing added after it leaves no
 * command behind.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
  _vertices.clear();
  _indices.clear();
  _commands.clear();
  _texture = nullptr;
  _clipped = false;
  _stamp = 0;
}

void UiDrawList::SetState(const Texture* texture, const Rect* clip) {
  _texture = texture;
  _clipped = clip != nullptr;
  _clip = clip ? *clip : Rect{};
}

std::uint32_t UiDrawList::AddVertex(const UiVertex& v) {
  _vertices.push_back(v);
  return std::uint32_t(_vertices.size() - 1);
}

void UiDrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  _indices.insert(_indices.end(), {a, b, c});
  Extend(3);
}

void UiDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color) {
  const auto first = std::uint32_t(_vertices.size());
  for (int i = 0; i < 4; ++i) _vertices.push_back(UiVertex{corners[i], uvs[i], color});
  _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  Extend(6);
}

// Grows the last command when its state matches, else starts a new one.
void UiDrawList::Extend(std::uint32_t indexCount) {
  if (!_commands.empty()) {
    UiDrawCommand& last = _commands.back();
    if (last.texture == _texture && last.clipped == _clipped && (!_clipped || last.clip == _clip)) {
      last.indexCount += indexCount;
      return;
    }
  }
  // The caller has already appended its indices, so the run starts behind them: a quad after one
  // triangle gives 9 - 6 = 3.
  const auto first = std::uint32_t(_indices.size()) - indexCount;
  _commands.push_back(UiDrawCommand{_texture, _clipped, _clip, first, indexCount});
}

}  // namespace engine
