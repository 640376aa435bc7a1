/* Placeholder of the partition generator: it is not built yet. */
#include "theory/partition_generator.h"

#include "support/exception.h"

namespace quzo::internal::theory
{

PartitionGenerator::PartitionGenerator(Env& env, TheoryEngineInterface* engine,
                                       PropEngineInterface*)
    : TheoryEngineModule(env, engine, "PartitionGenerator")
{
  throw Exception(
      "computing partitions (option compute-partitions) is not available "
      "yet");
}

}  // namespace quzo::internal::theory
