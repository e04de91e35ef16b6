/*
 * Exposes the build parameters, which NavMeshSurface inherits from NavBuildSettings, as reflected
 * fields of the component, together with its own layer mask. A parameter added to NavBuildSettings
 * has to be listed here too before content can set it by name.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/engine/Reflect.h"

namespace zs {

ZS_REFLECT(NavMeshSurface) {
    auto f = [&t](const char* name, auto NavBuildSettings::*member) {
        using V = std::remove_reference_t<decltype(std::declval<NavBuildSettings&>().*member)>;
        // A pointer to an inherited member has the base class in its type; the cast makes it a
        // member of NavMeshSurface, the type being reflected.
        t.field(name, static_cast<V NavMeshSurface::*>(member));
    };
    f("cellSize", &NavBuildSettings::cellSize);
    f("cellHeight", &NavBuildSettings::cellHeight);
    f("agentHeight", &NavBuildSettings::agentHeight);
    f("agentRadius", &NavBuildSettings::agentRadius);
    f("agentMaxClimb", &NavBuildSettings::agentMaxClimb);
    f("agentMaxSlope", &NavBuildSettings::agentMaxSlope);
    f("regionMinSize", &NavBuildSettings::regionMinSize);
    f("regionMergeSize", &NavBuildSettings::regionMergeSize);
    f("edgeMaxLength", &NavBuildSettings::edgeMaxLength);
    f("edgeMaxError", &NavBuildSettings::edgeMaxError);
    f("vertsPerPoly", &NavBuildSettings::vertsPerPoly);
    f("detailSampleDistance", &NavBuildSettings::detailSampleDistance);
    f("detailSampleMaxError", &NavBuildSettings::detailSampleMaxError);
    f("tileSize", &NavBuildSettings::tileSize);
    f("maxAgents", &NavBuildSettings::maxAgents);
    t.field("layerMask", &NavMeshSurface::layerMask);
}

}  // namespace zs
