/*
 * The listener through which the resource manager stops a running check:
 * when a time or resource limit is reached it interrupts the solver engine.
 */
#ifndef QUZO__SMT__RESOURCE_OUT_LISTENER_H
#define QUZO__SMT__RESOURCE_OUT_LISTENER_H

#include "util/resource_manager.h"

namespace quzo::internal
{

class SolverEngine;

namespace smt
{

class ResourceOutListener : public Listener
{
 public:
  explicit ResourceOutListener(SolverEngine& slv) : d_slv(slv) {}
  ~ResourceOutListener() override;
  /** Interrupts the engine (which only sets flags). */
  void notify() override;

 private:
  SolverEngine& d_slv;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
