#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

namespace tanglo {

InputService* Input::Service() {
    World* w = World::Current();
    return w ? &w->Service<InputService>() : nullptr;
}

namespace {

// Reads never create the service: making one while the world walks its
// services in a frame phase would shift the ones after it.
const InputService* Existing() {
    World* w = World::Current();
    return w ? w->FindService<InputService>() : nullptr;
}

}  // namespace

int Input::touchCount() {
    auto* s = Existing();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    auto* s = Existing();
    if (!s)
        throw std::out_of_range("index: no touch " + std::to_string(index) + " (no input service)");
    return s->GetTouch(index);
}

bool Input::GetBackKeyDown() {
    auto* s = Existing();
    return s && s->GetBackKeyDown();
}

bool Input::IsPointerOverUI(int fingerId) {
    auto* s = Existing();
    return s && s->IsPointerOverUI(fingerId);
}

void Input::SetPointerOverUIQuery(InputService::PointerOverUIQuery query) {
    if (auto* s = Service()) s->SetPointerOverUIQuery(std::move(query));
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
    if (auto* s = Service()) s->SetSource(std::move(source));
}

}  // namespace tanglo
