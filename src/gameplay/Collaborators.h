#pragma once
// Which collaborating components are in this program. Calls into one compile in once its
// implementation is in the tree: a header alone declares names but defines none (its
// class-wide instance would not link). Until then the calls are skipped, as for a missing
// instance.

#if __has_include("gameplay/GameManager.cpp") && __has_include("gameplay/LevelInfo.cpp")
#define ZS_WITH_LEVEL 1
#endif
#if __has_include("gameplay/Playercontrol.cpp")
#define ZS_WITH_PLAYER 1
#endif
#if __has_include("gameplay/UIcontrol.cpp")
#define ZS_WITH_UICONTROL 1
#endif
#if __has_include("gameplay/Poolmanager.cpp")
#define ZS_WITH_POOL 1
#endif
#if __has_include("frontend/Text_Effect.cpp")
#define ZS_WITH_TEXT_EFFECT 1
#endif
#if __has_include("frontend/SoundManager.cpp")
#define ZS_WITH_SOUND 1
#endif
#if __has_include("platform/nav/NavMeshAgent.cpp")
#define ZS_WITH_NAV 1
#endif
