#pragma once
// Insertion at the head of a queue.
#include <cstddef>
#include <queue>
#include <utility>

namespace QueueExtensions {

// Puts obj at the head, so that it is dequeued next; the others follow in their order. Every
// queued item is moved once.
template <class T, class Container, class U>
void EnqueueEnd(std::queue<T, Container>& queue, U&& obj) {
  const std::size_t n = queue.size();
  queue.push(std::forward<U>(obj));
  for (std::size_t i = 0; i < n; ++i) {
    queue.push(std::move(queue.front()));
    queue.pop();
  }
}

}  // namespace QueueExtensions
