#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"

extern char** environ;

namespace window_test {

/// Whether ImageMagick's `import` is there to take a screenshot of the display.
inline bool HaveImport() { return std::system("command -v import >/dev/null 2>&1") == 0; }

/// The first object named so in the tree under transform (itself included), or null.
inline platform::Transform* FindNamed(platform::Transform& transform, std::string_view name) {
  if (transform.GetGameObject().Name() == name) return &transform;
  for (int i = 0; i < transform.ChildCount(); ++i)
    if (platform::Transform* found = FindNamed(*transform.GetChild(i), name)) return found;
  return nullptr;
}

/// The bytes of a colour given as "#RRGGBB".
inline glm::ivec3 Rgb(const char* hex) {
  const platform::Vec4 color = platform::ParseHexColor(hex).value();
  return glm::ivec3(glm::round(platform::Vec3(color) * 255.0f));
}
inline glm::ivec3 Rgb(const platform::Vec4& color) {
  return glm::ivec3(glm::round(platform::Vec3(color) * 255.0f));
}

/// The pixel at a screen point counted from the bottom-left, as the game counts them.
inline glm::ivec3 PixelAt(const platform::Image& image, platform::Vec2 screenPoint) {
  const int x = static_cast<int>(std::floor(screenPoint.x));
  const int row = image.height - 1 - static_cast<int>(std::floor(screenPoint.y));
  const glm::u8vec4 pixel = image.At(x, row);
  return glm::ivec3(pixel.x, pixel.y, pixel.z);
}

inline ::testing::AssertionResult ColorNear(glm::ivec3 actual, glm::ivec3 expected, int tolerance) {
  const glm::ivec3 difference = glm::abs(actual - expected);
  if (difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "colour (" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline int Brightness(glm::ivec3 color) { return color.x + color.y + color.z; }

/// A PNG file decoded; nullopt when it is missing, empty or not an image.
inline std::optional<platform::Image> ReadPng(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (bytes.empty()) return std::nullopt;
  return platform::DecodeImage(bytes, path.string());
}

/// How many different colours a sample of the picture's pixels shows.
inline std::size_t ColourCount(const platform::Image& image) {
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < image.rgba.size(); i += std::size_t{4} * 7)
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  return colours.size();
}

/// Runs a program to its end; its exit status, or -1 when it could not start or died.
inline int RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace window_test
