/*
 * Holds the fixed table of surface properties and looks it up by kind or by name.
 */
#include "platform/render/Surface.h"

namespace zs {
namespace {

// Rows are indexed by SurfaceKind's value, so they must stay in the enum's order.
constexpr std::array<SurfaceInfo, Surfaces::kCount> kInfo{{
    {"none", 1.0f, true, 0.0f, 1.0f},
    {"concrete", 2.5f, true, 0.8f, 0.3f},
    {"tiles", 1.0f, true, 0.7f, 1.4f},
    {"asphalt", 3.0f, true, 0.8f, 0.25f},
    {"wood", 1.2f, false, 0.5f, 0.6f},
    {"metal", 1.5f, false, 0.35f, 2.0f},
    {"skin", 0.6f, false, 0.3f, 0.5f},
    {"cloth", 0.4f, false, 0.6f, 0.2f},
    {"plaster", 3.0f, true, 0.4f, 0.4f},
}};

}  // namespace

const SurfaceInfo& Surfaces::Info(SurfaceKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    // A value past the table, Count included, gets the row for none instead of reading out of
    // bounds.
    return kInfo[i < kInfo.size() ? i : 0];
}

// Names must match exactly, including case.
std::optional<SurfaceKind> Surfaces::Parse(std::string_view name) {
    if (name.empty()) return SurfaceKind::None;
    for (std::size_t i = 0; i < kInfo.size(); ++i)
        if (kInfo[i].name == name) return static_cast<SurfaceKind>(i);
    return std::nullopt;
}

std::string Surfaces::NameList() {
    std::string out;
    for (const SurfaceInfo& s : kInfo) {
        if (!out.empty()) out += ", ";
        out += s.name;
    }
    return out;
}

}  // namespace zs
