/*
 * The partition generator of cube-and-conquer: computes partitions of the
 * search and writes them out. Not built yet: the theory engine creates it
 * only when "compute-partitions" is greater than 1, and constructing it
 * raises an exception saying so.
 */
#ifndef QUZO__THEORY__PARTITION_GENERATOR_H
#define QUZO__THEORY__PARTITION_GENERATOR_H

#include "theory/theory_engine_module.h"

namespace quzo::internal::theory
{

class PropEngineInterface;

class PartitionGenerator : public TheoryEngineModule
{
 public:
  /** @throws Exception until partitioning is built */
  PartitionGenerator(Env& env, TheoryEngineInterface* engine,
                     PropEngineInterface* propEngine);
};

}  // namespace quzo::internal::theory

#endif
