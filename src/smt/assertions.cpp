/* The assertion store of a solver engine. */
#include "smt/assertions.h"

#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "options/io_utils.h"
#include "options/language.h"
#include "options/options.h"
#include "proof/lazy_cdproof.h"
#include "proof/proof_node_algorithm.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::smt
{

Assertions::Assertions(Env& env)
    : EnvObj(env),
      d_assertionList(userContext()),
      d_assertionListDefs(userContext()),
      d_globalDefineFunLemmasIndex(userContext(), 0)
{
}

Assertions::~Assertions() = default;

bool Assertions::isSygusInput() const
{
  return options().base.lang == Language::LANG_SYGUS_V2;
}

void Assertions::assertFormula(const Node& n)
{
  ensureBoolean(n);
  addFormula(n, false, isSygusInput());
}

void Assertions::addDefineFunDefinition(Node def, bool global)
{
  if (global)
  {
    d_globalDefineFunLemmas.push_back(def);
    return;
  }
  addFormula(def, true, isSygusInput());
}

void Assertions::setAssumptions(const std::vector<Node>& assumptions)
{
  d_assumptions = assumptions;
  for (const Node& a : d_assumptions)
  {
    ensureBoolean(a);
    addFormula(a, false, false);
  }
}

void Assertions::refresh()
{
  const size_t size = d_globalDefineFunLemmas.size();
  for (size_t i = d_globalDefineFunLemmasIndex.get(); i < size; ++i)
  {
    addFormula(d_globalDefineFunLemmas[i], true, false);
  }
  d_globalDefineFunLemmasIndex = size;
}

void Assertions::ensureBoolean(const Node& n)
{
  TypeNode type = n.getType(options().expr.typeChecking);
  if (type.isBoolean())
  {
    return;
  }
  std::stringstream ss;
  ss << "Expected Boolean type\n"
     << "The assertion : " << n << "\n"
     << "Its type      : ";
  {
    options::ioutils::Scope scope(ss);
    options::ioutils::applyDagThresh(ss, 0);
    ss << type;
  }
  throw TypeCheckingExceptionPrivate(n, ss.str());
}

void Assertions::addFormula(TNode n, bool isDefinition,
                            bool maybeHasFreeVariables)
{
  d_assertionList.push_back(n);
  if (isDefinition)
  {
    d_assertionListDefs.push_back(n);
  }
  if (n.getKind() == kind::CONST_BOOLEAN && n.getConst<bool>())
  {
    return;
  }
  if (isDefinition && n.getKind() == kind::EQUAL && n[0].isVar())
  {
    theory::TrustSubstitutionMap& tsm = *d_env.getTopLevelSubstitutions();
    Node defRhs = n[1];
    Node rhs = defRhs;
    TrustNode body;
    if (rhs.getKind() == kind::LAMBDA)
    {
      body = tsm.applyTrusted(rhs[1], d_env.getRewriter());
      if (!body.isNull())
      {
        rhs = nodeManager()->mkNode(kind::LAMBDA, rhs[0], body.getNode());
      }
    }
    if (d_env.isProofProducing())
    {
      if (d_defFunProof == nullptr)
      {
        d_defFunProof = std::make_shared<LazyCDProof>(
            d_env, nullptr, nullptr, "LazyCDProof", true);
      }
      d_defFunProof->addStep(n, ProofRule::ASSUME, {}, {n});
      if (rhs != defRhs)
      {
        d_defFunProof->addLazyStep(body.getProven(), body.getGenerator());
        std::vector<Node> cargs;
        ProofRule cr = expr::getCongRule(defRhs, cargs);
        Node req = defRhs.eqNode(rhs);
        d_defFunProof->addStep(req, cr, {body.getProven()}, cargs);
        d_defFunProof->addStep(n[0].eqNode(rhs), ProofRule::TRANS, {n, req},
                               {});
      }
    }
    tsm.addSubstitution(n[0], rhs, d_defFunProof.get());
    return;
  }
  if (maybeHasFreeVariables && expr::hasFreeVar(n))
  {
    std::stringstream ss;
    ss << (isDefinition ? "Cannot process function definition with free "
                          "variable."
                        : "Cannot process assertion with free variable.");
    if (isSygusInput())
    {
      ss << " Perhaps you meant `constraint` instead of `assert`?";
    }
    throw ModalException(ss.str());
  }
}

std::unordered_set<Node> Assertions::getCurrentAssertionListDefinitions()
    const
{
  std::unordered_set<Node> defs;
  for (const Node& d : d_assertionListDefs)
  {
    defs.insert(d);
  }
  return defs;
}

}  // namespace quzo::internal::smt
