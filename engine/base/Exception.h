/*
 * Roots a family of exceptions in std::runtime_error, so a handler can catch one kind, a parent
 * kind or the standard base. A macro stamps out the kinds, and At throws one of them when an index
 * fails its check.
 */
#pragma once
// The exception kinds the game and the library throw and assert, each carrying its type
// name so that logs read "<Type>: <message>".
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  // Virtual, so a handler holding a base reference still gets the thrown kind's name; catching by
  // value would slice it to "Exception".
  virtual const char* TypeName() const noexcept { return "Exception"; }
  std::string Message() const { return what(); }
};

// Without an argument the message is the kind's own name.
#define ENGINE_EXCEPTION_KIND(Name, Base)                                       \
  class Name : public Base {                                                    \
   public:                                                                      \
    explicit Name(const std::string& message = #Name) : Base(message) {}        \
    const char* TypeName() const noexcept override { return #Name; }            \
  };

// A base must stand above the kinds derived from it.
ENGINE_EXCEPTION_KIND(NullReferenceException, Exception)
ENGINE_EXCEPTION_KIND(IndexOutOfRangeException, Exception)
ENGINE_EXCEPTION_KIND(ArgumentException, Exception)
ENGINE_EXCEPTION_KIND(ArgumentNullException, ArgumentException)
ENGINE_EXCEPTION_KIND(ArgumentOutOfRangeException, ArgumentException)
ENGINE_EXCEPTION_KIND(FormatException, Exception)
ENGINE_EXCEPTION_KIND(OverflowException, Exception)
ENGINE_EXCEPTION_KIND(InvalidOperationException, Exception)
ENGINE_EXCEPTION_KIND(ObjectDisposedException, InvalidOperationException)
ENGINE_EXCEPTION_KIND(InvalidDataException, Exception)
ENGINE_EXCEPTION_KIND(DivideByZeroException, Exception)
ENGINE_EXCEPTION_KIND(NotSupportedException, Exception)
ENGINE_EXCEPTION_KIND(KeyNotFoundException, Exception)
ENGINE_EXCEPTION_KIND(InvalidCastException, Exception)

#undef ENGINE_EXCEPTION_KIND

// Checked indexing: the platform never indexes out of bounds.
template <class Container>
decltype(auto) At(Container& c, long long i) {
  // With size 3, indexes 0 to 2 pass while -1 and 3 throw; an empty container rejects every index.
  if (i < 0 || static_cast<unsigned long long>(i) >= static_cast<unsigned long long>(std::size(c)))
    throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
  // decltype(auto) keeps the container's own result type, so a returned reference can be written
  // through.
  return c[static_cast<std::size_t>(i)];
}

}  // namespace engine
