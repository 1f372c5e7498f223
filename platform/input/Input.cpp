#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

namespace tanglo {

InputService* Input::Service() {
    World* w = World::Current();
    return w ? &w->Service<InputService>() : nullptr;
}

int Input::touchCount() {
    auto* s = Service();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    auto* s = Service();
    if (!s) throw std::out_of_range("index: no touch " + std::to_string(index) + " (no world)");
    return s->GetTouch(index);
}

bool Input::GetBackKeyDown() {
    auto* s = Service();
    return s && s->GetBackKeyDown();
}

bool Input::IsPointerOverUI(int fingerId) {
    auto* s = Service();
    return s && s->IsPointerOverUI(fingerId);
}

void Input::SetPointerOverUIQuery(InputService::PointerOverUIQuery query) {
    if (auto* s = Service()) s->SetPointerOverUIQuery(std::move(query));
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
    if (auto* s = Service()) s->SetSource(std::move(source));
}

}  // namespace tanglo
