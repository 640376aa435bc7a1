/*
 * Contexts: a stack of levels with push and pop, and the two bases of
 * everything that follows them: ContextObj (state restored on pop) and
 * ContextNotifyObj (told of every pop).
 *
 * Protocol. A context-dependent object saves its state lazily: before its
 * first change at a level deeper than the one of its last save it calls
 * update(), which asks the object for a copy of its state (save()), places
 * that copy in the context's memory region of the current level and links it
 * into the level's list of saves. Popping the level hands every copy back to
 * its object (restore()), newest save first, then frees the region. An object
 * therefore costs nothing at levels where it does not change, and one save per
 * level where it does.
 *
 * A new object counts as last saved at level 0, whatever the level at which it
 * is made: popping below the level of its first write restores the state it
 * had at creation, and an object that is never written keeps that state.
 *
 * Lifetime. Every context-dependent container calls destroy() first in its
 * destructor; the object may die at any level. A context must outlive the
 * objects made in it; notify objects may outlive their context, which
 * unlinks them when it dies.
 *
 * Misuse is a broken invariant, not an input error: a pop at level 0, a pop
 * during a pop, a scoped push popped inside its scope, or a context
 * destroyed while objects made in it live, end in a fatal failure. Code that
 * acts on a client's request (the solver's push and pop) checks these
 * conditions itself and raises an exception before it gets here.
 */
#ifndef QUZO__CONTEXT__CONTEXT_H
#define QUZO__CONTEXT__CONTEXT_H

#include <cstdint>
#include <vector>

#include "context/context_memory_manager.h"
#include "support/check.h"

namespace quzo::context
{

class Context;
class ContextObj;
class ContextNotifyObj;

/**
 * Header of one saved state. A container derives its own record from it,
 * adding the copy of its state, and the context fills in the header.
 */
class ContextSave
{
 private:
  friend class Context;
  friend class ContextObj;

  /** The object whose state this is; null once the object was destroyed. */
  ContextObj* d_obj;
  /** The next older save of the same level. */
  ContextSave* d_nextInScope;
  /** The object's save at the next lower level, or null. */
  ContextSave* d_prevOfObj;
  /** The level of d_prevOfObj (0 when null), restored into the object. */
  uint32_t d_prevLevel;
};

/**
 * A stack of levels. Level 0 is the bottom and can never be popped; push()
 * opens a level, pop() closes the top one, restoring every object saved at it
 * and notifying the pre-pop list before and the post-pop list after.
 *
 * Not copyable: objects hold a pointer to their context.
 */
class Context
{
 public:
  /** Pushes on construction and pops back to the level before on exit. */
  class ScopedPush
  {
   public:
    explicit ScopedPush(Context* context)
        : d_context(context), d_level(context->getLevel())
    {
      d_context->push();
    }
    ~ScopedPush()
    {
      Assert(d_context->getLevel() > d_level)
          << "the level of a scoped push was popped inside its scope";
      d_context->popto(d_level);
    }
    ScopedPush(const ScopedPush&) = delete;
    ScopedPush& operator=(const ScopedPush&) = delete;

   private:
    Context* d_context;
    uint32_t d_level;
  };

  /** A context at level 0 with its own memory manager. */
  Context();
  /**
   * Pops to level 0 and unlinks the notify objects still registered. Every
   * context-dependent object made in this context must be destroyed before.
   */
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /** The current level: the number of pushes not yet popped. */
  uint32_t getLevel() const { return d_level; }
  /** Opens a new level. */
  void push()
  {
    AlwaysAssert(!d_inPop) << "push() of a context during its pop";
    d_saves.push_back(nullptr);
    d_cmm.push();
    ++d_level;
  }
  /**
   * Closes the top level: notifies the pre-pop list, restores every object
   * saved at this level, frees the level's memory, then notifies the
   * post-pop list. The level must be above 0.
   */
  void pop();
  /** Pops while the level is above `toLevel`. */
  void popto(uint32_t toLevel);

  /** The memory manager whose regions follow this context's levels. */
  ContextMemoryManager& getMemoryManager() { return d_cmm; }

 private:
  friend class ContextObj;
  friend class ContextNotifyObj;

  void notifyAll(ContextNotifyObj* head);

  /**
   * d_saves[i] heads the list of saves made at level i + 1 (nothing is ever
   * saved at level 0), so d_saves.size() == d_level.
   */
  std::vector<ContextSave*> d_saves;
  uint32_t d_level = 0;
  /** True while pop() runs: pushes, pops and saves are refused then. */
  bool d_inPop = false;
  /** True while saved states are handed back: saves are refused then. */
  bool d_restoring = false;
  ContextMemoryManager d_cmm;
  /** Heads of the pre-pop and post-pop lists, newest object first. */
  ContextNotifyObj* d_preNotify = nullptr;
  ContextNotifyObj* d_postNotify = nullptr;
  /** The object notified after the current one; kept valid on unlinking. */
  ContextNotifyObj* d_notifyNext = nullptr;
#ifdef QUZO_ASSERTIONS
  /** Number of live ContextObj of this context. */
  size_t d_liveObjects = 0;
#endif
};

/**
 * Base of every context-dependent object.
 *
 * A derived class implements save() (copy the state into a record allocated
 * in the given memory manager) and restore() (take the state back from such a
 * record and destroy the record's copy), calls update() before every change
 * of its state and destroy() first in its destructor.
 */
class ContextObj
{
 public:
  ContextObj(const ContextObj&) = delete;
  ContextObj& operator=(const ContextObj&) = delete;
  virtual ~ContextObj();

  Context* getContext() const { return d_context; }

 protected:
  /** Registers with `context` (not null) as last saved at level 0. */
  explicit ContextObj(Context* context);

  /**
   * Makes the object current: saves its state for the current level unless
   * it was last saved at this level already. Call before every change.
   */
  void update()
  {
    if (QUZO_PREDICT_FALSE(d_level < d_context->d_level)) saveState();
  }

  /**
   * Restores the state of the lowest level, newest save first, and unlinks
   * every save from the context, which no longer refers to this object.
   */
  void destroy();

  /** Returns a copy of the current state placed in `cmm`. */
  virtual ContextSave* save(ContextMemoryManager& cmm) = 0;
  /** Takes back the state in `saved` and destroys the record's copy. */
  virtual void restore(ContextSave* saved) = 0;

 private:
  friend class Context;

  void saveState();

  Context* d_context;
  /** This object's newest save, or null. */
  ContextSave* d_lastSave = nullptr;
  /** The level of d_lastSave (0 when null). */
  uint32_t d_level = 0;
};

/**
 * Base of objects told of every pop of a context. Objects on the pre-pop list
 * run before the pop restores anything, objects on the post-pop list after it
 * completes; each list runs newest object first. An object made or destroyed
 * during a notification is safe; a new one is first told of the next pop.
 */
class ContextNotifyObj
{
 public:
  /**
   * Links this object at the head of the pre-pop list of `context`
   * (`preNotify` true) or of its post-pop list (false).
   */
  ContextNotifyObj(Context* context, bool preNotify = false);
  /** Unlinks this object, unless its context is gone. */
  virtual ~ContextNotifyObj();
  ContextNotifyObj(const ContextNotifyObj&) = delete;
  ContextNotifyObj& operator=(const ContextNotifyObj&) = delete;

 protected:
  /** Called once per pop of the context. */
  virtual void contextNotifyPop() = 0;

 private:
  friend class Context;

  Context* d_context;
  ContextNotifyObj* d_next = nullptr;
  /** The link that points to this object. */
  ContextNotifyObj** d_prevNext = nullptr;
};

}  // namespace quzo::context

#endif
