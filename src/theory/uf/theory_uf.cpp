/* The theory of uninterpreted functions. */
#include "theory/uf/theory_uf.h"

#include <sstream>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "options/options.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/logic_info.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory::uf
{

namespace
{

const char* kHoSuffix =
    " are only supported with higher-order logic. Try adding the logic "
    "prefix HO_.";

[[noreturn]] void cardinalityNotBuilt()
{
  throw LogicException(
      "Finite model finding over uninterpreted sorts is not available yet: "
      "the cardinality extension of the UF theory is not built.");
}

[[noreturn]] void higherOrderNotBuilt()
{
  throw LogicException(
      "Higher-order logic is not available yet: the higher-order extension "
      "of the UF theory is not built.");
}

[[noreturn]] void conversionsNotBuilt()
{
  throw LogicException(
      "The conversions bv2nat and int2bv are not available yet: the "
      "conversions solver of the UF theory is not built.");
}

}  // namespace

TheoryUF::TheoryUF(Env& env, OutputChannel& out, Valuation valuation,
                   std::string instance)
    : Theory(THEORY_UF, env, out, valuation, instance),
      d_lambdaLift(std::make_unique<LambdaLift>(env)),
      d_dpg(env),
      d_functionTerms(env.getContext()),
      d_symb(env, d_instanceName),
      d_rewriter(env.getNodeManager()),
      d_checker(env.getNodeManager()),
      d_state(env, valuation),
      d_im(env, *this, d_state, "theory::uf::" + d_instanceName, false),
      d_notify(d_im, *this)
{
  d_theoryState = &d_state;
  d_inferManager = &d_im;
}

TheoryUF::~TheoryUF() = default;

const LogicInfo& TheoryUF::logic() const
{
  return d_env.getLogicInfo();
}

bool TheoryUF::needsEqualityEngine(EqEngineSetup& esi)
{
  esi.d_notify = &d_notify;
  esi.d_name = d_instanceName + "theory::uf::ee";
  return true;
}

void TheoryUF::finishInit()
{
  d_valuation.setUnevaluatedKind(kind::COMBINED_CARDINALITY_CONSTRAINT);
  const LogicInfo& li = logic();
  if (li.hasCardinalityConstraints() && !options().uf.ufCardExp)
  {
    throw LogicException(
        "Logic with cardinality constraints not available in this "
        "configuration, try --uf-card-exp.");
  }
  if (options().quantifiers.finiteModelFind &&
      options().uf.ufSs != options::UfssMode::NONE)
  {
    cardinalityNotBuilt();
  }
  const bool ho = li.isHigherOrder();
  d_equalityEngine->addFunctionKind(kind::APPLY_UF, false, ho);
  if (ho)
  {
    if (!options().uf.ufHoExp)
    {
      throw LogicException(
          "Higher-order logic not available in this configuration, try "
          "--uf-ho-exp.");
    }
    higherOrderNotBuilt();
  }
  d_equalityEngine->addFunctionKind(kind::INT_TO_BITVECTOR, true);
  d_equalityEngine->addFunctionKind(kind::BITVECTOR_TO_NAT, true);
}

void TheoryUF::preRegisterTerm(TNode node)
{
  switch (node.getKind())
  {
    case kind::UNINTERPRETED_SORT_VALUE:
      throw LogicException(
          "An uninterpreted constant was preregistered to the UF theory.");
    case kind::EQUAL:
      d_state.addPredicateTerm(node);
      break;
    case kind::APPLY_UF:
      registerFunctionTerm(node);
      break;
    case kind::HO_APPLY:
      if (!logic().isHigherOrder())
      {
        throw LogicException(std::string("Partial function applications") +
                             kHoSuffix);
      }
      registerFunctionTerm(node);
      break;
    case kind::CARDINALITY_CONSTRAINT:
    case kind::COMBINED_CARDINALITY_CONSTRAINT:
      break;
    case kind::BITVECTOR_TO_NAT:
    case kind::INT_TO_BITVECTOR:
      d_equalityEngine->addTermInternal(node);
      d_functionTerms.push_back(node);
      conversionsNotBuilt();
    default:
      d_equalityEngine->addTermInternal(node);
      if (logic().isHigherOrder())
      {
        if (d_lambdaLift->isLambdaSkolem(node)) registerSharedTerm(node);
      }
      else if (node.getType().isFunction())
      {
        throw LogicException(std::string("Function terms") + kHoSuffix);
      }
      break;
  }
}

void TheoryUF::registerFunctionTerm(TNode n)
{
  if (n.getType().isBoolean())
  {
    d_state.addPredicateTerm(n);
  }
  else
  {
    d_equalityEngine->addTermInternal(n);
  }
  d_functionTerms.push_back(n);
}

EqualityStatus TheoryUF::getEqualityStatus(TNode a, TNode b)
{
  eq::EqualityEngine* ee = d_equalityEngine;
  if (ee->hasTerm(a) && ee->hasTerm(b))
  {
    if (ee->areEqual(a, b)) return EqualityStatus::EQUALITY_TRUE;
    if (ee->areDisequal(a, b, false)) return EqualityStatus::EQUALITY_FALSE;
  }
  return EqualityStatus::EQUALITY_FALSE_IN_MODEL;
}

TrustNode TheoryUF::explain(TNode literal)
{
  return d_im.explainLit(literal);
}

void TheoryUF::postCheck(Effort)
{
  // Without the cardinality, higher-order and conversion extensions there
  // is nothing to do after the facts: the equality engine has closed them.
}

void TheoryUF::notifyFact(TNode atom, bool, TNode, bool)
{
  if (d_state.isInConflict()) return;
  const Kind k = atom.getKind();
  if (k == kind::CARDINALITY_CONSTRAINT ||
      k == kind::COMBINED_CARDINALITY_CONSTRAINT)
  {
    if (logic().hasCardinalityConstraints())
    {
      d_im.setModelUnsound(IncompleteId::UF_CARD_DISABLED);
      return;
    }
    std::stringstream ss;
    ss << "Cardinality constraint " << atom
       << " was asserted, but the logic does not allow it." << std::endl
       << "Try using a logic containing \"UFC\"." << std::endl;
    throw Exception(ss.str());
  }
  // Extensionality of disequal functions belongs to the higher-order
  // extension, which higher-order logics cannot reach yet (finishInit).
}

bool TheoryUF::collectModelValues(TheoryModel*, const std::set<Node>&)
{
  return true;
}

void TheoryUF::ppStaticLearn(TNode in, std::vector<TrustNode>& learned)
{
  d_dpg.ppStaticLearn(in, learned);
  if (options().uf.symmetryBreaker) d_symb.addAssertion(in);
}

TrustNode TheoryUF::ppRewrite(TNode n, std::vector<SkolemLemma>&)
{
  TypeNode tn = n.getType();
  if (tn.isAbstract())
  {
    std::stringstream ss;
    ss << "Cannot process term of abstract type " << n;
    throw LogicException(ss.str());
  }
  const bool ho = logic().isHigherOrder();
  const Kind k = n.getKind();
  if (k == kind::HO_APPLY)
  {
    if (!ho)
    {
      throw LogicException(std::string("Higher-order function applications") +
                           kHoSuffix);
    }
    higherOrderNotBuilt();
  }
  if (tn.isFunction())
  {
    if (!ho) throw LogicException(std::string("Function terms") + kHoSuffix);
    higherOrderNotBuilt();
  }
  if (k == kind::APPLY_UF)
  {
    if (ho) higherOrderNotBuilt();
    if (takesFunctionArgument(n.getOperator().getType()))
    {
      std::stringstream ss;
      ss << "UF received an application whose operator has higher-order "
            "type "
         << n
         << ", which is only supported with higher-order logic. Try adding "
            "the logic prefix HO_.";
      throw LogicException(ss.str());
    }
    return TrustNode::null();
  }
  if ((k == kind::BITVECTOR_TO_NAT || k == kind::INT_TO_BITVECTOR) &&
      options().uf.eagerArithBvConv)
  {
    // The arithmetic expansions of the conversions are not built yet.
    conversionsNotBuilt();
  }
  if (ho) higherOrderNotBuilt();
  return TrustNode::null();
}

void TheoryUF::presolve()
{
  if (!options().uf.symmetryBreaker) return;
  std::vector<Node> clauses;
  d_symb.breakSymmetries(clauses);
  for (const Node& c : clauses)
  {
    d_im.lemma(c, InferenceId::UF_BREAK_SYMMETRY, LemmaFlag::NONE);
  }
}

bool TheoryUF::takesFunctionArgument(const TypeNode& tn)
{
  auto it = d_hoTypeCache.find(tn);
  if (it != d_hoTypeCache.end()) return it->second;
  bool ret = false;
  for (const TypeNode& arg : tn.getArgTypes())
  {
    if (arg.isFunction())
    {
      ret = true;
      break;
    }
  }
  d_hoTypeCache[tn] = ret;
  return ret;
}

}  // namespace quzo::internal::theory::uf
