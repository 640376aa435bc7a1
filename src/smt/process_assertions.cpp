/* The assertion-processing pipeline. */
#include "smt/process_assertions.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "options/io_utils.h"
#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_registry.h"
#include "printer/printer.h"
#include "smt/env.h"
#include "smt/print_benchmark.h"
#include "smt/solver_engine_statistics.h"
#include "support/exception.h"
#include "theory/substitution_map.h"
#include "theory/trust_substitution_map.h"
#include "util/resource_manager.h"

namespace quzo::internal::smt
{

using preprocessing::AssertionPipeline;
using preprocessing::PreprocessingPassResult;

namespace
{

/** Raises the depth for the lifetime of the scope, also on an exception. */
class DepthScope
{
 public:
  explicit DepthScope(unsigned& depth) : d_depth(depth) { ++d_depth; }
  ~DepthScope() { --d_depth; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  unsigned& d_depth;
};

}  // namespace

ProcessAssertions::ProcessAssertions(Env& env, SolverEngineStatistics& stats)
    : EnvObj(env),
      d_slvStats(stats),
      d_preprocessingPassContext(nullptr),
      d_true(env.getNodeManager()->mkConst(true)),
      d_simplifyAssertionsDepth(0)
{
}

ProcessAssertions::~ProcessAssertions() = default;

void ProcessAssertions::finishInit(preprocessing::PreprocessingPassContext* ctx)
{
  d_preprocessingPassContext = ctx;
  preprocessing::PreprocessingPassRegistry& reg =
      preprocessing::PreprocessingPassRegistry::getInstance();
  for (const std::string& name : reg.getAvailablePasses())
  {
    // The old instance goes before its replacement is made: both would
    // register under the same statistics.
    d_passes[name].reset();
    d_passes[name].reset(reg.createPass(ctx, name));
  }
}

void ProcessAssertions::cleanup() { d_passes.clear(); }

void ProcessAssertions::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

PreprocessingPassResult ProcessAssertions::applyPass(const std::string& name,
                                                     AssertionPipeline& ap)
{
  if (ap.isInConflict())
  {
    return PreprocessingPassResult::CONFLICT;
  }
  resourceManager()->pollLimits();
  auto it = d_passes.find(name);
  if (it == d_passes.end() || it->second == nullptr)
  {
    throw Exception("the preprocessing pass \"" + name +
                    "\" is not set up: the solver is not initialised");
  }
  return it->second->apply(&ap);
}

bool ProcessAssertions::apply(AssertionPipeline& ap)
{
  const Options& opts = options();
  const LogicInfo& logic = logicInfo();
  dumpOnTag(options::OutputTag::PRE_ASSERTS, "pre-asserts", ap);
  if (ap.size() == 0)
  {
    return true;
  }
  if (opts.bv.bvGaussElim) applyPass("bv-gauss", ap);
  ap.push_back(d_true, false);
  applyPass("apply-substs", ap);
  if (opts.quantifiers.globalNegate) applyPass("global-negate", ap);
  if (opts.arith.nlExtPurify) applyPass("nl-ext-purify", ap);
  if (opts.smt.solveRealAsInt) applyPass("real-to-int", ap);
  if (opts.smt.solveIntAsBv > 0) applyPass("int-to-bv", ap);
  if (opts.smt.ackermann) applyPass("ackermann", ap);
  if (opts.smt.extRewPrep != options::ExtRewPrepMode::OFF)
  {
    applyPass("ext-rew-pre", ap);
  }
  if (opts.smt.unconstrainedSimp)
  {
    applyPass("rewrite", ap);
    applyPass("unconstrained-simplifier", ap);
  }
  if (opts.bv.bvIntroPow2) applyPass("bv-intro-pow2", ap);
  if (opts.bv.bvToBool) applyPass("bv-to-bool", ap);
  if (opts.smt.solveBvAsInt != options::SolveBVAsIntMode::OFF)
  {
    applyPass("bv-to-int", ap);
  }
  if (opts.smt.foreignTheoryRewrite) applyPass("foreign-theory-rewrite", ap);
  applyPass("rewrite", ap);
  if (opts.bv.boolToBv != options::BoolToBVMode::OFF)
  {
    applyPass("bool-to-bv", ap);
  }
  if (opts.sep.sepPreSkolemEmp) applyPass("sep-skolem-emp", ap);
  if (logic.isQuantified())
  {
    applyPass("quantifiers-preprocess", ap);
    if (opts.quantifiers.fmfFun) applyPass("fun-def-fmf", ap);
    if (opts.quantifiers.preSkolemQuant != options::PreSkolemQuantMode::OFF)
    {
      applyPass("apply-substs", ap);
    }
  }
  if (!opts.strings.stringsLazyPp)
  {
    applyPass("strings-eager-pp", ap);
    applyPass("apply-substs", ap);
  }
  if (opts.smt.sortInference || opts.uf.ufSsFairMonotone)
  {
    applyPass("sort-inference", ap);
  }
  if (opts.arith.pbRewrites) applyPass("pseudo-boolean-processor", ap);
  if (opts.quantifiers.sygusInference != options::SygusInferenceMode::OFF)
  {
    applyPass("sygus-infer", ap);
  }

  verbose(2) << "simplifying assertions..." << std::endl;
  bool noConflict = simplifyAssertions(ap);
  if (!noConflict)
  {
    ++d_slvStats.d_simplifiedToFalse;
  }
  if (opts.smt.staticLearning) applyPass("static-learning", ap);
  if (opts.smt.learnedRewrite) applyPass("learned-rewrite", ap);
  if (opts.smt.earlyIteRemoval)
  {
    d_slvStats.d_numAssertionsPre += static_cast<int64_t>(ap.size());
    applyPass("ite-removal", ap);
    applyPass("apply-substs", ap);
    d_slvStats.d_numAssertionsPost += static_cast<int64_t>(ap.size());
  }
  if (opts.smt.repeatSimp)
  {
    verbose(2) << "re-simplifying assertions..." << std::endl;
    DepthScope depth(d_simplifyAssertionsDepth);
    noConflict = simplifyAssertions(ap) && noConflict;
  }
  if (logic.isHigherOrder()) applyPass("ho-elim", ap);
  if (opts.ff.ffElimDisjunctiveBit) applyPass("ff-disjunctive-bit", ap);
  if (opts.ff.ffBitsum || opts.ff.ffSolver == options::FfSolver::SPLIT)
  {
    applyPass("ff-bitsum", ap);
  }
  applyPass("rewrite", ap);
  applyPass("static-rewrite", ap);
  applyPass("theory-preprocess", ap);
  if (opts.bv.bitblast == options::BitblastMode::EAGER)
  {
    applyPass("bv-eager-atoms", ap);
  }

  dumpOnTag(options::OutputTag::POST_ASSERTS, "post-asserts", ap);
  return noConflict;
}

bool ProcessAssertions::simplifyAssertions(AssertionPipeline& ap)
{
  spendResource(Resource::PreprocessStep);
  DepthScope depth(d_simplifyAssertionsDepth);
  const Options& opts = options();
  try
  {
    const bool simplify =
        opts.smt.simplification != options::SimplificationMode::NONE;
    if (simplify)
    {
      if (applyPass("non-clausal-simp", ap)
          == PreprocessingPassResult::CONFLICT)
      {
        return false;
      }
      if (opts.arith.miplibTrick
          && logicInfo().isTheoryEnabled(theory::THEORY_ARITH)
          && d_simplifyAssertionsDepth <= 1)
      {
        applyPass("miplib-trick", ap);
      }
    }
    if (opts.smt.iteSimp
        && (d_simplifyAssertionsDepth <= 1 || opts.smt.onRepeatIteSimp))
    {
      if (applyPass("ite-simp", ap) == PreprocessingPassResult::CONFLICT)
      {
        verbose(2) << "...ITE simplification found unsat..." << std::endl;
        return false;
      }
    }
    if (opts.smt.unconstrainedSimp)
    {
      applyPass("unconstrained-simplifier", ap);
    }
    if (opts.smt.repeatSimp && simplify)
    {
      if (applyPass("non-clausal-simp", ap)
          == PreprocessingPassResult::CONFLICT)
      {
        return false;
      }
    }
    return true;
  }
  catch (const TypeCheckingExceptionPrivate& e)
  {
    // A pass built an ill-typed term: a fault of the solver, reported to
    // the caller instead of ending the process.
    std::stringstream ss;
    ss << "Internal error detected "
       << "A bad expression was produced.  Original exception follows:\n"
       << e;
    throw Exception(ss.str());
  }
}

void ProcessAssertions::dumpOnTag(options::OutputTag tag, const char* name,
                                  AssertionPipeline& ap)
{
  if (!isOutputOn(tag))
  {
    return;
  }
  std::ostream& out = output(tag);
  out << ";; " << name << " start" << std::endl;
  dumpAssertionsToStream(out, ap);
  out << ";; " << name << " end" << std::endl;
}

void ProcessAssertions::dumpAssertionsToStream(std::ostream& out,
                                               AssertionPipeline& ap)
{
  // Definitions: the top-level substitutions as equalities, variable first,
  // in order of creation so that dumps are reproducible.
  std::vector<Node> defs;
  theory::TrustSubstitutionMap* tls = d_env.getTopLevelSubstitutions();
  if (tls != nullptr)
  {
    std::unordered_map<Node, Node> subs = tls->get().getSubstitutions();
    for (const auto& [v, t] : subs)
    {
      defs.push_back(v.eqNode(t));
    }
    std::sort(defs.begin(), defs.end());
  }
  PrintBenchmark pb(d_env.getNodeManager(), Printer::getPrinter(out), true);
  pb.printBenchmark(
      out, logicInfo().getLogicString(), defs, ap.getAssertions());
}

}  // namespace quzo::internal::smt
