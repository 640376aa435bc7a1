/*
 * PartitionGenerator: prepares cube-and-conquer solving. While the solver
 * runs an ordinary check, it splits the search space into the number of
 * partitions asked for by "compute-partitions" and writes them to the
 * stream of "write-partitions-to", one formula per line; their disjunction
 * covers every assignment.
 *
 * Scatter strategies make one cube at a time (partitions C1, not C1 and
 * C2, ..., and the remainder not C1 and ... and not Ck) and block each cube
 * with a lemma so that the search goes on outside it; cube strategies write
 * the 2^k mutually exclusive cubes over k literals at once. Cube literals
 * come from the SAT solver's decisions or order heap, or from the theory
 * atoms that occur most often in lemmas. When the partitions are written,
 * the lemma false stops the solver.
 *
 * A theory engine module, created when "compute-partitions" exceeds 1.
 */
#ifndef QUZO__THEORY__PARTITION_GENERATOR_H
#define QUZO__THEORY__PARTITION_GENERATOR_H

#include <chrono>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "theory/theory_engine_module.h"

namespace quzo::internal::theory
{

class PropEngineInterface;

class PartitionGenerator : public TheoryEngineModule
{
 public:
  PartitionGenerator(Env& env, TheoryEngineInterface* engine,
                     PropEngineInterface* propEngine);
  ~PartitionGenerator() override;

  /** May create partitions and send one lemma (a blocked cube or false). */
  void check(Theory::Effort e) override;
  /** After an answer other than sat, writes the pending partitions. */
  void postsolve(uint32_t result) override;
  /** Counts the theory atoms of lemmas, for the lemma strategies. */
  void notifyLemma(TNode n, InferenceId id, LemmaFlag p,
                   const std::vector<Node>& skAsserts,
                   const std::vector<Node>& sks) override;

 private:
  /** Where the literals of cubes come from. */
  enum class LiteralSource
  {
    HEAP,
    DECISION,
    LEMMA,
    LEARNED
  };
  using Clock = std::chrono::steady_clock;

  /** The usable candidate literals of the source, skolems expanded. */
  std::vector<Node> collectLiterals(LiteralSource source);
  /** Constants, terms over skolems and Boolean-theory literals. */
  bool isUnusableLiteral(const Node& lit) const;
  Node makeScatterPartition(LiteralSource source, bool append,
                            bool timeLimitReached, bool random);
  Node makeCubePartitions(LiteralSource source, bool append, bool random);
  /** The negation of the cube. */
  Node blockCube(const Node& cube) const;
  /** Writes the pending partitions and, unless solved, the remainder. */
  void emitPendingPartitions(bool solved);
  void writePartition(const Node& formula);
  /** Writes everything and answers false, which stops the solver. */
  Node stopPartitioning();
  void countLemmaLiteral(const Node& atom);
  /** Seconds since t. */
  double secondsSince(Clock::time_point t) const;

  Clock::time_point d_startTime;
  Clock::time_point d_lastPartitionTime;
  PropEngineInterface* d_propEngine;
  /** N, the number of partitions. */
  uint64_t d_numPartitions;
  uint64_t d_numChecks;
  uint64_t d_betweenChecks;
  /** Once per scatter partition created and once per partition written. */
  uint64_t d_numPartitionsSoFar;
  std::vector<Node> d_cubes;
  std::vector<Node> d_pendingPartitions;
  uint64_t d_conflictSize;
  bool d_createdAnyPartitions;
  bool d_emittedAllPartitions;
  std::unordered_map<Node, uint64_t> d_lemmaLiteralCounts;
  std::set<Node> d_lemmaLiterals;
  std::set<Node> d_usedLemmaLiterals;
};

}  // namespace quzo::internal::theory

#endif
