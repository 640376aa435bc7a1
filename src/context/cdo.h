/*
 * CDO<T>: one context-dependent value. A write saves the old value once per
 * level (the first write at a level deeper than the last save); a pop
 * restores it.
 */
#ifndef QUZO__CONTEXT__CDO_H
#define QUZO__CONTEXT__CDO_H

#include <utility>

#include "context/context.h"

namespace quzo::context
{

/**
 * A context-dependent value of type T (copyable). Each save holds a copy of
 * the value in the context's memory, destroyed when it is restored, so a
 * reference-counted T holds its reference exactly as long as some level may
 * need it.
 */
template <class T>
class CDO : public ContextObj
{
 public:
  /** A value in `context`, initially `value`. */
  explicit CDO(Context* context, const T& value = T())
      : ContextObj(context), d_data(value)
  {
  }
  CDO(Context* context, T&& value)
      : ContextObj(context), d_data(std::move(value))
  {
  }
  ~CDO() override { destroy(); }

  /** The current value. */
  const T& get() const { return d_data; }
  operator const T&() const { return d_data; }

  /** Assigns `value` at the current level. */
  void set(const T& value)
  {
    update();
    d_data = value;
  }
  void set(T&& value)
  {
    update();
    d_data = std::move(value);
  }
  CDO& operator=(const T& value)
  {
    set(value);
    return *this;
  }
  CDO& operator=(T&& value)
  {
    set(std::move(value));
    return *this;
  }

 private:
  struct Saved : ContextSave
  {
    explicit Saved(const T& d) : d_data(d) {}
    T d_data;
  };

  ContextSave* save(ContextMemoryManager& cmm) override
  {
    return cmm.create<Saved>(d_data);
  }
  void restore(ContextSave* saved) override
  {
    Saved* s = static_cast<Saved*>(saved);
    d_data = std::move(s->d_data);
    s->~Saved();
  }

  T d_data;
};

}  // namespace quzo::context

#endif
