#pragma once
// The press feedback of buttons: down to 0.9 in 0.1 s, then back to 1 with a bounce after
// 0.1 s, over `backTime`.

namespace zs {
class GameObject;
}

void PlayClickBounce(zs::GameObject* target, float backTime);
