/*
 * Passes the object's activity on to whichever of the three components it carries; one that is
 * absent is simply skipped.
 */
#include "frontend/Canvashandler.h"

#include "platform/engine/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

ZS_REFLECT(Canvashandler) {}

void Canvashandler::Apply(bool on) {
    if (auto* c = GetComponent<zs::Canvas>()) c->SetEnabled(on);
    if (auto* r = GetComponent<zs::GraphicRaycaster>()) r->SetEnabled(on);
    if (auto* s = GetComponent<zs::CanvasScaler>()) s->SetEnabled(on);
}
