/*
 * Keeps one shared list of the blob shadows that are switched on, which components join and leave
 * through their enable, disable and destruction hooks, and exposes the three tunable fields to
 * reflection.
 */
#include "platform/render/BlobShadow.h"

#include "platform/engine/Reflect.h"
#include "platform/render/EnabledSet.h"

namespace zs {
namespace {
EnabledSet<BlobShadow>& blobs() {
    static EnabledSet<BlobShadow> list;
    return list;
}
}  // namespace

ZS_REFLECT(BlobShadow) {
    t.field("radius", &BlobShadow::radius);
    t.field("strength", &BlobShadow::strength);
    t.field("height", &BlobShadow::height);
}

const std::vector<BlobShadow*>& BlobShadow::AllEnabled() { return blobs().items(); }
void BlobShadow::OnEnable() { blobs().Add(this); }
void BlobShadow::OnDisable() { blobs().Remove(this); }
// Covers destruction while still enabled; after OnDisable the slot is already -1, so Remove
// returns at once.
BlobShadow::~BlobShadow() { blobs().Remove(this); }

}  // namespace zs
