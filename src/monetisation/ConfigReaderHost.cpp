/*
 * Keeps the one registered host in a plain pointer that owns nothing; a later Register replaces
 * it.
 */
#include "monetisation/ConfigReaderHost.h"

namespace {
ConfigReaderHost* g_host = nullptr;
}

ConfigReaderHost* ConfigReaderHost::Current() { return g_host; }
void ConfigReaderHost::Register(ConfigReaderHost* host) { g_host = host; }
void ConfigReaderHost::Unregister(ConfigReaderHost* host) {
    if (g_host == host) g_host = nullptr;
}
