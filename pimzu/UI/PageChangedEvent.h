#pragma once
// Raised by the paging scroll view when a snap arrives, with the index of the page reached.
// Listeners are wired in content or added by code.
#include "engine/core/Event.h"

class PageChangedEvent : public engine::Event<int> {};

template <>
struct engine::FieldCodec<PageChangedEvent> : engine::PersistentEventCodec {};
