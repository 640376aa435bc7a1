/* Partitions of the search space for cube-and-conquer solving. */
#include "theory/partition_generator.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/prop_engine_interface.h"

namespace quzo::internal::theory
{

namespace
{

/** floor(log2(n)), computed in double precision and truncated. */
uint64_t floorLog2(uint64_t n)
{
  return static_cast<uint64_t>(std::log2(static_cast<double>(n)));
}

}  // namespace

PartitionGenerator::PartitionGenerator(Env& env, TheoryEngineInterface* engine,
                                       PropEngineInterface* propEngine)
    : TheoryEngineModule(env, engine, "PartitionGenerator"),
      d_startTime(Clock::now()),
      d_lastPartitionTime(d_startTime),
      d_propEngine(propEngine),
      d_numPartitions(options().parallel.computePartitions),
      d_numChecks(0),
      d_betweenChecks(0),
      d_numPartitionsSoFar(0),
      d_conflictSize(options().parallel.partitionConflictSize),
      d_createdAnyPartitions(false),
      d_emittedAllPartitions(false)
{
  if (d_conflictSize == 0) d_conflictSize = floorLog2(d_numPartitions);
}

PartitionGenerator::~PartitionGenerator() {}

double PartitionGenerator::secondsSince(Clock::time_point t) const
{
  return std::chrono::duration<double>(Clock::now() - t).count();
}

void PartitionGenerator::check(Theory::Effort e)
{
  const options::ParallelRecord& opts = options().parallel;
  if (opts.partitionCheck == options::CheckMode::FULL &&
      e != Theory::EFFORT_FULL)
  {
    return;
  }
  if (opts.computePartitions <= 1) return;
  double elapsed = secondsSince(d_startTime);
  if (opts.partitionWhen == options::PartitionWhenMode::CLIMIT)
  {
    ++d_numChecks;
    ++d_betweenChecks;
    if (!d_createdAnyPartitions && d_numChecks < opts.checksBeforePartition)
    {
      return;
    }
    if (d_createdAnyPartitions &&
        d_betweenChecks < opts.checksBetweenPartitions)
    {
      return;
    }
    d_betweenChecks = 0;
  }
  else
  {
    if (d_createdAnyPartitions &&
        secondsSince(d_lastPartitionTime) < opts.partitionTimeInterval)
    {
      return;
    }
    if (!d_createdAnyPartitions &&
        elapsed < static_cast<double>(opts.partitionStartTime))
    {
      return;
    }
    d_lastPartitionTime = Clock::now();
  }
  bool timeLimitReached = elapsed >= static_cast<double>(opts.partitionTlimit);
  bool append = opts.appendLearnedLiteralsToCubes;
  bool random = opts.randomPartitioning;
  Node lem;
  switch (opts.partitionStrategy)
  {
    case options::PartitionMode::DECISION_SCATTER:
      lem = makeScatterPartition(LiteralSource::DECISION, append,
                                 timeLimitReached, random);
      break;
    case options::PartitionMode::HEAP_SCATTER:
      lem = makeScatterPartition(LiteralSource::HEAP, append, timeLimitReached,
                                 random);
      break;
    case options::PartitionMode::LEMMA_SCATTER:
      lem = makeScatterPartition(LiteralSource::LEMMA, append, timeLimitReached,
                                 random);
      break;
    case options::PartitionMode::DECISION_CUBE:
      lem = makeCubePartitions(LiteralSource::DECISION, append, random);
      break;
    case options::PartitionMode::HEAP_CUBE:
      lem = makeCubePartitions(LiteralSource::HEAP, append, random);
      break;
    case options::PartitionMode::LEMMA_CUBE:
      lem = makeCubePartitions(LiteralSource::LEMMA, append, random);
      break;
  }
  if (!lem.isNull())
  {
    d_out.lemma(lem, InferenceId::PARTITION_GENERATOR_PARTITION,
                LemmaFlag::NONE);
  }
}

void PartitionGenerator::postsolve(uint32_t result)
{
  // 1 is the answer true: the solver found a model outside the cubes.
  if (result != 1) emitPendingPartitions(true);
}

void PartitionGenerator::notifyLemma(TNode n, InferenceId, LemmaFlag,
                                     const std::vector<Node>&,
                                     const std::vector<Node>&)
{
  options::PartitionMode mode = options().parallel.partitionStrategy;
  if (mode != options::PartitionMode::LEMMA_SCATTER &&
      mode != options::PartitionMode::LEMMA_CUBE)
  {
    return;
  }
  // No visited set: every occurrence of an atom counts.
  std::vector<Node> work{n};
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node t = work[i];
    if (Theory::theoryOf(t, options::TheoryOfMode::TYPE, THEORY_UF) ==
        THEORY_BOOL)
    {
      for (const Node& d : t)
      {
        if (d_lemmaLiteralCounts.count(d) > 0)
        {
          countLemmaLiteral(d);
        }
        else
        {
          work.push_back(d);
        }
      }
    }
    else
    {
      countLemmaLiteral(t);
    }
  }
}

void PartitionGenerator::countLemmaLiteral(const Node& atom)
{
  auto it = d_lemmaLiteralCounts.find(atom);
  if (it != d_lemmaLiteralCounts.end())
  {
    ++it->second;
    return;
  }
  d_lemmaLiteralCounts[atom] = 1;
  d_lemmaLiterals.insert(atom);
}

bool PartitionGenerator::isUnusableLiteral(const Node& lit) const
{
  if (lit.isConst()) return true;
  Node e = SkolemManager::expandSkolems(lit);
  if (expr::hasSubtermOfKinds({kind::SKOLEM, kind::INST_CONSTANT}, e))
  {
    return true;
  }
  Node a = e.getKind() == kind::NOT ? e[0] : e;
  return Theory::theoryOf(a, options::TheoryOfMode::TYPE, THEORY_UF) ==
         THEORY_BOOL;
}

std::vector<Node> PartitionGenerator::collectLiterals(LiteralSource source)
{
  std::vector<Node> candidates;
  switch (source)
  {
    case LiteralSource::HEAP:
      candidates = d_propEngine->getSatOrderHeap();
      break;
    case LiteralSource::DECISION:
      candidates = d_propEngine->getSatDecisions();
      break;
    case LiteralSource::LEMMA:
    {
      candidates.assign(d_lemmaLiterals.begin(), d_lemmaLiterals.end());
      // Most frequent first; atoms of equal count stay in node order.
      std::stable_sort(
          candidates.begin(), candidates.end(),
          [this](const Node& a, const Node& b)
          { return d_lemmaLiteralCounts.at(a) > d_lemmaLiteralCounts.at(b); });
      break;
    }
    case LiteralSource::LEARNED:
      candidates =
          d_propEngine->getLearnedLiterals(modes::LearnedLitType::INPUT);
      break;
  }
  std::vector<Node> out;
  for (const Node& c : candidates)
  {
    if (isUnusableLiteral(c)) continue;
    if (source == LiteralSource::LEMMA && d_usedLemmaLiterals.count(c) > 0)
    {
      continue;
    }
    out.push_back(SkolemManager::expandSkolems(c));
  }
  return out;
}

Node PartitionGenerator::blockCube(const Node& cube) const
{
  return cube.notNode();
}

Node PartitionGenerator::makeScatterPartition(LiteralSource source,
                                              bool /* append */,
                                              bool timeLimitReached,
                                              bool random)
{
  if (d_numPartitionsSoFar >= d_numPartitions - 1) return stopPartitioning();
  std::vector<Node> lits = collectLiterals(source);
  if (lits.size() < d_conflictSize) return Node::null();
  if (random)
  {
    std::mt19937 rng(std::random_device{}());
    std::shuffle(lits.begin(), lits.end(), rng);
  }
  lits.resize(d_conflictSize);
  if (source == LiteralSource::LEMMA)
  {
    d_usedLemmaLiterals.insert(lits.begin(), lits.end());
  }
  NodeManager* nm = nodeManager();
  Node cube = nm->mkAnd(lits);
  std::vector<Node> conj;
  for (const Node& c : d_cubes) conj.push_back(c.notNode());
  conj.push_back(cube);
  d_cubes.push_back(cube);
  d_pendingPartitions.push_back(nm->mkAnd(conj));
  ++d_numPartitionsSoFar;
  d_createdAnyPartitions = true;
  if (!timeLimitReached) return blockCube(cube);
  emitPendingPartitions(false);
  d_emittedAllPartitions = true;
  return nm->mkConst(false);
}

Node PartitionGenerator::makeCubePartitions(LiteralSource source, bool append,
                                            bool random)
{
  uint64_t k = floorLog2(d_numPartitions);
  std::vector<Node> lits = collectLiterals(source);
  if (lits.size() < k) return Node::null();
  // Each cube is written as it is made, but so many cannot be written.
  if (k >= 32)
  {
    throw Exception("compute-partitions asks for 2^" + std::to_string(k) +
                    " cubes, too many to write");
  }
  if (random)
  {
    std::mt19937 rng(std::random_device{}());
    std::shuffle(lits.begin(), lits.end(), rng);
  }
  lits.resize(k);
  NodeManager* nm = nodeManager();
  for (uint64_t j = 0, n = uint64_t(1) << k; j < n; ++j)
  {
    std::vector<Node> conj;
    if (append)
    {
      conj = collectLiterals(LiteralSource::LEARNED);
    }
    // L1 is the most significant bit; cube 0 has every literal positive.
    std::vector<Node> cube;
    for (uint64_t i = 1; i <= k; ++i)
    {
      bool negated = ((j >> (k - i)) & 1) != 0;
      cube.push_back(negated ? lits[i - 1].notNode() : lits[i - 1]);
    }
    if (append)
    {
      conj.push_back(nm->mkAnd(cube));
      writePartition(nm->mkAnd(conj));
    }
    else
    {
      writePartition(nm->mkAnd(cube));
    }
  }
  d_emittedAllPartitions = true;
  return nm->mkConst(false);
}

void PartitionGenerator::emitPendingPartitions(bool solved)
{
  if (d_emittedAllPartitions) return;
  bool append = options().parallel.appendLearnedLiteralsToCubes;
  std::vector<Node> learned;
  if (append)
  {
    learned = d_propEngine->getLearnedLiterals(modes::LearnedLitType::INPUT);
  }
  NodeManager* nm = nodeManager();
  auto withLearned = [&](const Node& p)
  {
    if (!append) return p;
    std::vector<Node> conj = learned;
    conj.push_back(p);
    return nm->mkAnd(conj);
  };
  for (const Node& p : d_pendingPartitions)
  {
    writePartition(withLearned(p));
  }
  if (!solved)
  {
    std::vector<Node> conj;
    for (const Node& c : d_cubes) conj.push_back(c.notNode());
    writePartition(withLearned(nm->mkAnd(conj)));
  }
}

void PartitionGenerator::writePartition(const Node& formula)
{
  std::ostream& out = options().parallel.writePartitionsTo;
  out << formula << std::endl;
  ++d_numPartitionsSoFar;
  d_createdAnyPartitions = true;
}

Node PartitionGenerator::stopPartitioning()
{
  emitPendingPartitions(false);
  d_emittedAllPartitions = true;
  return nodeManager()->mkConst(false);
}

}  // namespace quzo::internal::theory
