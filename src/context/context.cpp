/* Contexts, the save/restore protocol of their objects, and notification. */
#include "context/context.h"

namespace quzo::context
{

Context::Context() = default;

Context::~Context()
{
  popto(0);
  for (ContextNotifyObj* head : {d_preNotify, d_postNotify})
  {
    for (ContextNotifyObj* o = head; o != nullptr;)
    {
      ContextNotifyObj* next = o->d_next;
      o->d_context = nullptr;
      o->d_next = nullptr;
      o->d_prevNext = nullptr;
      o = next;
    }
  }
#ifdef QUZO_ASSERTIONS
  AlwaysAssert(d_liveObjects == 0)
      << "a context was destroyed before the " << d_liveObjects
      << " context-dependent object(s) made in it";
#endif
}

void Context::pop()
{
  AlwaysAssert(d_level > 0) << "pop() of a context at level 0";
  AlwaysAssert(!d_inPop) << "pop() of a context during its pop";
  // Should a notification or a restore (a clean-up, say) throw, the flags are
  // reset and the level's list still holds the saves not completely handed
  // back, so the pop can be repeated.
  struct Reset
  {
    Context* d_context;
    ~Reset()
    {
      d_context->d_inPop = false;
      d_context->d_restoring = false;
      d_context->d_notifyNext = nullptr;
    }
  } reset{this};
  d_inPop = true;
  notifyAll(d_preNotify);

  d_restoring = true;
  ContextSave*& head = d_saves.back();
  while (head != nullptr)
  {
    ContextSave* s = head;
    ContextObj* obj = s->d_obj;
    if (obj != nullptr)
    {
      obj->d_lastSave = s->d_prevOfObj;
      obj->d_level = s->d_prevLevel;
      obj->restore(s);
    }
    // Only now: a save whose restore threw is handed back again on retry.
    head = s->d_nextInScope;
  }
  d_restoring = false;
  d_saves.pop_back();
  d_cmm.pop();
  --d_level;

  notifyAll(d_postNotify);
}

void Context::popto(uint32_t toLevel)
{
  while (d_level > toLevel) pop();
}

void Context::notifyAll(ContextNotifyObj* head)
{
  for (ContextNotifyObj* o = head; o != nullptr; o = d_notifyNext)
  {
    d_notifyNext = o->d_next;
    o->contextNotifyPop();
  }
  d_notifyNext = nullptr;
}

ContextObj::ContextObj(Context* context) : d_context(context)
{
  AlwaysAssert(context != nullptr)
      << "context-dependent object made without a context";
#ifdef QUZO_ASSERTIONS
  ++context->d_liveObjects;
#endif
}

ContextObj::~ContextObj()
{
  AlwaysAssert(d_lastSave == nullptr)
      << "context-dependent object destroyed without destroy()";
#ifdef QUZO_ASSERTIONS
  --d_context->d_liveObjects;
#endif
}

void ContextObj::saveState()
{
  Context& c = *d_context;
  AlwaysAssert(!c.d_restoring)
      << "context-dependent object changed while its context restores";
  ContextSave* s = save(c.d_cmm);
  s->d_obj = this;
  s->d_prevOfObj = d_lastSave;
  s->d_prevLevel = d_level;
  ContextSave*& head = c.d_saves.back();
  s->d_nextInScope = head;
  head = s;
  d_lastSave = s;
  d_level = c.d_level;
}

void ContextObj::destroy()
{
  while (d_lastSave != nullptr)
  {
    ContextSave* s = d_lastSave;
    d_lastSave = s->d_prevOfObj;
    d_level = s->d_prevLevel;
    s->d_obj = nullptr;
    restore(s);
  }
}

ContextNotifyObj::ContextNotifyObj(Context* context, bool preNotify)
    : d_context(context)
{
  AlwaysAssert(context != nullptr) << "notify object made without a context";
  ContextNotifyObj*& head =
      preNotify ? context->d_preNotify : context->d_postNotify;
  d_next = head;
  if (head != nullptr) head->d_prevNext = &d_next;
  d_prevNext = &head;
  head = this;
}

ContextNotifyObj::~ContextNotifyObj()
{
  if (d_context == nullptr) return;
  if (d_context->d_notifyNext == this) d_context->d_notifyNext = d_next;
  *d_prevNext = d_next;
  if (d_next != nullptr) d_next->d_prevNext = d_prevNext;
}

}  // namespace quzo::context
