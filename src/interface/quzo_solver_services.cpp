/*
 * Solver: what follows an answer (unsat cores, core lemmas, unsat
 * assumptions, timeout cores, difficulty, learned literals, proofs) and the
 * reasoning services (quantifier elimination, interpolation, abduction,
 * syntax-guided synthesis). The engine raises a clear error for a service
 * that it does not provide yet.
 */
#include <sstream>

#include "expr/node_manager.h"
#include "expr/sygus_grammar.h"
#include "expr/type_node.h"
#include "interface/quzo_solver.h"
#include "interface/solver_checks.h"
#include "options/options.h"
#include "proof/unsat_core.h"
#include "smt/solver_engine.h"
#include "smt/solver_engine_state.h"

namespace quzo
{

using internal::Node;
using internal::TypeNode;
using internal::smt::SmtMode;

/* ---- Unsat cores, timeout cores, difficulty, learned literals ---- */

std::vector<Term> Solver::getUnsatCore() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().smt.produceUnsatCores)
      << "cannot get unsat core unless explicitly enabled (try "
         "--produce-unsat-cores)";
  QUZO_API_RECOVERABLE_CHECK(d_slv->getSmtMode() == SmtMode::UNSAT)
      << "cannot get unsat core unless in unsat mode.";
  internal::UnsatCore core = d_slv->getUnsatCore();
  std::vector<Term> res;
  for (const Node& n : core) res.push_back(wrap(n));
  return res;
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getUnsatCoreLemmas() const
{
  QUZO_SOLVER_ENTRY;
  const internal::Options& opts = d_slv->getOptions();
  QUZO_API_CHECK(opts.smt.produceUnsatCores)
      << "cannot get unsat core lemmas unless explicitly enabled (try "
         "--produce-unsat-cores)";
  QUZO_API_CHECK(opts.smt.unsatCoresMode ==
                 internal::options::UnsatCoresMode::SAT_PROOF)
      << "cannot get unsat core lemmas unless SAT proofs are enabled";
  QUZO_API_RECOVERABLE_CHECK(d_slv->getSmtMode() == SmtMode::UNSAT)
      << "cannot get unsat core unless in unsat mode.";
  return Term::nodeVectorToTerms(&d_tm, d_slv->getUnsatCoreLemmas());
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getUnsatAssumptions() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().smt.produceUnsatAssumptions)
      << "cannot get unsat assumptions unless explicitly enabled (try "
         "--produce-unsat-assumptions)";
  QUZO_API_CHECK(d_slv->getSmtMode() == SmtMode::UNSAT)
      << "cannot get unsat assumptions unless in unsat mode.";
  return Term::nodeVectorToTerms(&d_tm, d_slv->getUnsatAssumptions());
  QUZO_SOLVER_EXIT;
}

std::pair<Result, std::vector<Term>> Solver::getTimeoutCoreHelper(
    const std::vector<Term>& assumptions) const
{
  std::pair<internal::Result, std::vector<Node>> res =
      d_slv->getTimeoutCore(Term::termVectorToNodes(assumptions));
  return {Result(res.first), Term::nodeVectorToTerms(&d_tm, res.second)};
}

std::pair<Result, std::vector<Term>> Solver::getTimeoutCore() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().smt.produceUnsatCores)
      << "cannot get timeout core unless unsat cores are enabled (try "
         "--produce-unsat-cores)";
  return getTimeoutCoreHelper({});
  QUZO_SOLVER_EXIT;
}

std::pair<Result, std::vector<Term>> Solver::getTimeoutCoreAssuming(
    const std::vector<Term>& assumptions) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(!assumptions.empty())
      << "cannot get timeout core assuming an empty set of assumptions";
  QUZO_API_CHECK(d_slv->getOptions().smt.produceUnsatCores)
      << "cannot get timeout core unless unsat cores are enabled (try "
         "--produce-unsat-cores)";
  /* The assumptions reach the engine as its own terms. */
  for (size_t i = 0; i < assumptions.size(); ++i)
  {
    QUZO_SOLVER_CHECK_TERM_ELEM(assumptions[i], "assumptions", i);
  }
  return getTimeoutCoreHelper(assumptions);
  QUZO_SOLVER_EXIT;
}

/** The mode check of difficulty and learned literals. */
#define QUZO_SOLVER_CHECK_AFTER_ANSWER(what)                               \
  do                                                                       \
  {                                                                        \
    SmtMode m = d_slv->getSmtMode();                                       \
    QUZO_API_RECOVERABLE_CHECK(m == SmtMode::UNSAT || m == SmtMode::SAT || \
                               m == SmtMode::SAT_UNKNOWN)                  \
        << "cannot get " << what                                           \
        << " unless after a UNSAT, SAT or UNKNOWN response.";              \
  } while (0)

std::map<Term, Term> Solver::getDifficulty() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_AFTER_ANSWER("difficulty");
  std::map<Node, Node> dmap;
  d_slv->getDifficultyMap(dmap);
  std::map<Term, Term> res;
  for (const auto& [formula, difficulty] : dmap)
  {
    res[wrap(formula)] = wrap(difficulty);
  }
  return res;
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getLearnedLiterals(modes::LearnedLitType t) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_ARG_CHECK_MODE(t, "type", "LearnedLitType");
  QUZO_API_CHECK(d_slv->getOptions().smt.produceLearnedLiterals)
      << "cannot get learned literals unless enabled (try "
         "--produce-learned-literals)";
  QUZO_SOLVER_CHECK_AFTER_ANSWER("learned literals");
  return Term::nodeVectorToTerms(&d_tm, d_slv->getLearnedLiterals(t));
  QUZO_SOLVER_EXIT;
}

/* ---- Proofs ---- */

std::vector<Proof> Solver::getProof(modes::ProofComponent c) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_ARG_CHECK_MODE(c, "component", "ProofComponent");
  QUZO_API_CHECK(d_slv->getOptions().smt.produceProofs)
      << "cannot get proof unless proofs are enabled (try --produce-proofs)";
  QUZO_API_RECOVERABLE_CHECK(d_slv->getSmtMode() == SmtMode::UNSAT)
      << "cannot get proof unless in unsat mode.";
  std::vector<Proof> res;
  for (const auto& pn : d_slv->getProof(c)) res.emplace_back(&d_tm, pn);
  return res;
  QUZO_SOLVER_EXIT;
}

std::string Solver::proofToString(
    Proof proof, modes::ProofFormat format,
    const std::map<Term, std::string>& assertionNames) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_ARG_CHECK_MODE(format, "format", "ProofFormat");
  /* The printers need a proof node: a default-constructed proof has none. */
  QUZO_API_CHECK(proof.getProofNode() != nullptr)
      << "invalid null argument for 'proof'";
  std::map<Node, std::string> names;
  for (const auto& [term, name] : assertionNames)
  {
    names[*term.d_node] = name;
  }
  std::stringstream ss;
  d_slv->printProof(ss, proof.getProofNode(), format, names);
  return ss.str();
  QUZO_SOLVER_EXIT;
}

/* ---- Quantifier elimination, interpolation and abduction ---- */

Term Solver::getQuantifierElimination(const Term& q) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(q, "q");
  return wrap(d_slv->getQuantifierElimination(*q.d_node, true));
  QUZO_SOLVER_EXIT;
}

Term Solver::getQuantifierEliminationDisjunct(const Term& q) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(q, "q");
  return wrap(d_slv->getQuantifierElimination(*q.d_node, false));
  QUZO_SOLVER_EXIT;
}

TypeNode Solver::resolveGrammar(Grammar& grammar)
{
  QUZO_API_CHECK(!grammar.isNull()) << "invalid null argument for 'grammar'";
  const internal::SygusGrammar& g = *grammar.d_grammar;
  for (const Node& nt : g.getNonTerminals())
  {
    QUZO_API_CHECK(!g.getRules(nt).empty())
        << "invalid grammar, must have at least one rule for each "
           "non-terminal symbol";
  }
  return grammar.resolve().getTypeNode();
}

Term Solver::getInterpolant(const Term& conj) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(conj, "conj");
  QUZO_API_CHECK(d_slv->getOptions().smt.produceInterpolants)
      << "cannot get interpolant unless interpolants are enabled (try "
         "--produce-interpolants)";
  return wrap(d_slv->getInterpolant(*conj.d_node, TypeNode()));
  QUZO_SOLVER_EXIT;
}

Term Solver::getInterpolant(const Term& conj, Grammar& grammar) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(conj, "conj");
  QUZO_API_CHECK(d_slv->getOptions().smt.produceInterpolants)
      << "cannot get interpolant unless interpolants are enabled (try "
         "--produce-interpolants)";
  TypeNode g = resolveGrammar(grammar);
  return wrap(d_slv->getInterpolant(*conj.d_node, g));
  QUZO_SOLVER_EXIT;
}

Term Solver::getInterpolantNext() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().smt.produceInterpolants)
      << "cannot get interpolant unless interpolants are enabled (try "
         "--produce-interpolants)";
  QUZO_API_CHECK(d_slv->getOptions().base.incremental)
      << "cannot get next interpolant when not solving incrementally (try "
         "--incremental)";
  return wrap(d_slv->getInterpolantNext());
  QUZO_SOLVER_EXIT;
}

Term Solver::getAbduct(const Term& conj) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(conj, "conj");
  QUZO_API_CHECK(d_slv->getOptions().smt.produceAbducts)
      << "cannot get abduct unless abducts are enabled (try "
         "--produce-abducts)";
  return wrap(d_slv->getAbduct(*conj.d_node, TypeNode()));
  QUZO_SOLVER_EXIT;
}

Term Solver::getAbduct(const Term& conj, Grammar& grammar) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(conj, "conj");
  QUZO_API_CHECK(d_slv->getOptions().smt.produceAbducts)
      << "cannot get abduct unless abducts are enabled (try "
         "--produce-abducts)";
  TypeNode g = resolveGrammar(grammar);
  return wrap(d_slv->getAbduct(*conj.d_node, g));
  QUZO_SOLVER_EXIT;
}

Term Solver::getAbductNext() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().smt.produceAbducts)
      << "cannot get next abduct unless abducts are enabled (try "
         "--produce-abducts)";
  QUZO_API_CHECK(d_slv->getOptions().base.incremental)
      << "cannot get next abduct when not solving incrementally (try "
         "--incremental)";
  return wrap(d_slv->getAbductNext());
  QUZO_SOLVER_EXIT;
}

/* ---- Synthesis declarations and constraints ---- */

Term Solver::declareSygusVar(const std::string& symbol, const Sort& sort) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_SORT(sort, "sort");
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.sygus)
      << "cannot call declareSygusVar unless sygus is enabled (use --sygus)";
  Node v = d_tm.mkVarHelper(*sort.d_type, symbol);
  d_slv->declareSygusVar(v);
  return wrap(v);
  QUZO_SOLVER_EXIT;
}

/** The checks of a list of variables of a grammar or a function to make. */
#define QUZO_SOLVER_CHECK_BOUND_VAR_LIST(vars, list)                        \
  for (size_t i = 0; i < (vars).size(); ++i)                                \
  {                                                                         \
    const Term& v = (vars)[i];                                              \
    QUZO_API_ELEM_CHECK_NOT_NULL(v, "bound variable", list, i);             \
    QUZO_API_ELEM_CHECK_EXPECTED(owns(v.d_tm), "bound variable", list, i)   \
        << "a term associated with the term manager of this solver object"; \
    QUZO_API_ELEM_CHECK_EXPECTED(                                           \
        v.d_node->getKind() == internal::kind::BOUND_VARIABLE,              \
        "bound variable", list, i)                                          \
        << "a bound variable";                                              \
  }

Grammar Solver::mkGrammar(const std::vector<Term>& boundVars,
                          const std::vector<Term>& ntSymbols) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_SIZE_CHECK_EXPECTED(!ntSymbols.empty(), "ntSymbols")
      << "a non-empty vector";
  QUZO_SOLVER_CHECK_BOUND_VAR_LIST(boundVars, "boundVars");
  QUZO_SOLVER_CHECK_BOUND_VAR_LIST(ntSymbols, "ntSymbols");
  return Grammar(&d_tm, boundVars, ntSymbols);
  QUZO_SOLVER_EXIT;
}

/** The checks of a synthesis constraint or assumption. */
#define QUZO_SOLVER_CHECK_SYGUS_FORMULA(term, what)                     \
  QUZO_SOLVER_CHECK_TERM(term, "term");                                 \
  QUZO_API_ARG_CHECK_EXPECTED(                                          \
      (term).d_node->getType() == d_tm.getNodeManager()->booleanType(), \
      (term), "term")                                                   \
      << "boolean term";                                                \
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.sygus)                 \
      << "cannot " << what << " unless sygus is enabled (use --sygus)"

void Solver::addSygusConstraint(const Term& term) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_SYGUS_FORMULA(term, "addSygusConstraint");
  d_slv->assertSygusConstraint(*term.d_node, false);
  QUZO_SOLVER_EXIT;
}

void Solver::addSygusAssume(const Term& term) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_SYGUS_FORMULA(term, "addSygusAssume");
  d_slv->assertSygusConstraint(*term.d_node, true);
  QUZO_SOLVER_EXIT;
}

void Solver::addSygusInvConstraint(const Term& inv, const Term& pre,
                                   const Term& trans, const Term& post) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(inv, "inv");
  QUZO_SOLVER_CHECK_TERM(pre, "pre");
  QUZO_SOLVER_CHECK_TERM(trans, "trans");
  QUZO_SOLVER_CHECK_TERM(post, "post");
  TypeNode it = inv.d_node->getType();
  QUZO_API_ARG_CHECK_EXPECTED(it.isFunction(), inv, "inv") << "a function";
  QUZO_API_ARG_CHECK_EXPECTED(it.getRangeType().isBoolean(), inv, "inv")
      << "boolean range";
  QUZO_API_CHECK(pre.d_node->getType() == it)
      << "expected inv and pre to have the same sort";
  QUZO_API_CHECK(post.d_node->getType() == it)
      << "expected inv and post to have the same sort";
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.sygus)
      << "cannot addSygusInvConstraint unless sygus is enabled (use --sygus)";
  /* trans relates the current state to the next: the state twice. */
  std::vector<TypeNode> args = it.getArgTypes();
  std::vector<TypeNode> transTypes = args;
  transTypes.insert(transTypes.end(), args.begin(), args.end());
  transTypes.push_back(it.getRangeType());
  TypeNode expected = d_tm.getNodeManager()->mkFunctionType(transTypes);
  QUZO_API_CHECK(trans.d_node->getType() == expected)
      << "expected the sort of trans sort to be " << wrap(expected);
  d_slv->assertSygusInvConstraint(*inv.d_node, *pre.d_node, *trans.d_node,
                                  *post.d_node);
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getSygusConstraints() const
{
  QUZO_SOLVER_ENTRY;
  return Term::nodeVectorToTerms(&d_tm, d_slv->getSygusConstraints());
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getSygusAssumptions() const
{
  QUZO_SOLVER_ENTRY;
  return Term::nodeVectorToTerms(&d_tm, d_slv->getSygusAssumptions());
  QUZO_SOLVER_EXIT;
}

/* ---- Synthesis checks and solutions ---- */

Term Solver::synthFunHelper(const std::string& symbol,
                            const std::vector<Term>& boundVars,
                            const Sort& sort, bool isInv,
                            Grammar* grammar) const
{
  if (grammar != nullptr && !grammar->isNull())
  {
    const std::vector<Node>& nts = grammar->d_grammar->getNonTerminals();
    TypeNode start = nts.empty() ? TypeNode() : nts[0].getType();
    QUZO_API_CHECK(start == *sort.d_type)
        << "invalid Start symbol for grammar, expected Start's sort to be "
        << sort << " but found " << wrap(start);
  }
  std::vector<TypeNode> types;
  for (const Term& v : boundVars) types.push_back(v.d_node->getType());
  TypeNode ftype = *sort.d_type;
  if (!types.empty())
  {
    ftype = d_tm.getNodeManager()->mkFunctionType(types, ftype);
  }
  TypeNode gtype = grammar == nullptr ? ftype : resolveGrammar(*grammar);
  Node fun = d_tm.mkVarHelper(ftype, symbol);
  d_slv->declareSynthFun(fun, gtype, isInv, Term::termVectorToNodes(boundVars));
  return wrap(fun);
}

Term Solver::synthFun(const std::string& symbol,
                      const std::vector<Term>& boundVars,
                      const Sort& sort) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_BOUND_VAR_LIST(boundVars, "boundVars");
  QUZO_SOLVER_CHECK_SORT(sort, "sort");
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.sygus)
      << "cannot call synthFun unless sygus is enabled (use --sygus)";
  return synthFunHelper(symbol, boundVars, sort, false, nullptr);
  QUZO_SOLVER_EXIT;
}

Term Solver::synthFun(const std::string& symbol,
                      const std::vector<Term>& boundVars, Sort sort,
                      Grammar& grammar) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_BOUND_VAR_LIST(boundVars, "boundVars");
  QUZO_SOLVER_CHECK_SORT(sort, "sort");
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.sygus)
      << "cannot call synthFun unless sygus is enabled (use --sygus)";
  return synthFunHelper(symbol, boundVars, sort, false, &grammar);
  QUZO_SOLVER_EXIT;
}

SynthResult Solver::checkSynth() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.sygus)
      << "cannot check for a synthesis solution unless sygus is enabled "
         "(use --sygus)";
  QUZO_API_CHECK(!d_slv->isQueryMade() || d_slv->getOptions().base.incremental)
      << "cannot make multiple check synthesis solution calls unless "
         "incremental solving is enabled (try --incremental)";
  return SynthResult(d_slv->checkSynth(false));
  QUZO_SOLVER_EXIT;
}

SynthResult Solver::checkSynthNext() const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.sygus)
      << "cannot check for a next synth solution unless sygus is enabled "
         "(use --sygus)";
  QUZO_API_CHECK(d_slv->getOptions().base.incremental)
      << "cannot check for a next synthesis solution when not solving "
         "incrementally (use --incremental)";
  return SynthResult(d_slv->checkSynth(true));
  QUZO_SOLVER_EXIT;
}

Term Solver::getSynthSolution(const Term& term) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_TERM(term, "term");
  std::map<Node, Node> sols;
  QUZO_API_CHECK(d_slv->getSynthSolutions(sols))
      << "solver is not in a state immediately preceded by a successful call "
         "to checkSynth";
  auto it = sols.find(*term.d_node);
  QUZO_API_CHECK(it != sols.end())
      << "synthesis solution not found for given term";
  return wrap(it->second);
  QUZO_SOLVER_EXIT;
}

std::vector<Term> Solver::getSynthSolutions(
    const std::vector<Term>& terms) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_SIZE_CHECK_EXPECTED(!terms.empty(), "terms") << "non-empty vector";
  for (size_t i = 0; i < terms.size(); ++i)
  {
    QUZO_SOLVER_CHECK_TERM_ELEM(terms[i], "terms", i);
  }
  std::map<Node, Node> sols;
  QUZO_API_CHECK(d_slv->getSynthSolutions(sols))
      << "solver is not in a state immediately preceded by a successful call "
         "to checkSynth";
  std::vector<Term> res;
  for (size_t i = 0; i < terms.size(); ++i)
  {
    auto it = sols.find(*terms[i].d_node);
    QUZO_API_CHECK(it != sols.end())
        << "synthesis solution not found for term at index " << i;
    res.push_back(wrap(it->second));
  }
  return res;
  QUZO_SOLVER_EXIT;
}

Term Solver::findSynth(modes::FindSynthTarget fst) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_ARG_CHECK_MODE(fst, "fst", "FindSynthTarget");
  return wrap(d_slv->findSynth(fst, TypeNode()));
  QUZO_SOLVER_EXIT;
}

Term Solver::findSynth(modes::FindSynthTarget fst, Grammar& grammar) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_ARG_CHECK_MODE(fst, "fst", "FindSynthTarget");
  TypeNode g = resolveGrammar(grammar);
  return wrap(d_slv->findSynth(fst, g));
  QUZO_SOLVER_EXIT;
}

Term Solver::findSynthNext() const
{
  QUZO_SOLVER_ENTRY;
  return wrap(d_slv->findSynthNext());
  QUZO_SOLVER_EXIT;
}

}  // namespace quzo
