#pragma once
// The loading scene's objects: the framework object (ad manager, adapter, configuration
// reader, the framework's pages) and the sound service and toast, from
// content/scenes/loading.json.

namespace zs {

class Engine;

/// Builds them into the scene being built (the "Loading" scene's builder).
void BuildLoadingScene(Engine& engine);

}  // namespace zs
