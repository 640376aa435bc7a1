/* Context-dependent proofs: steps, placeholders, symmetry, whole proofs. */
#include "proof/cdproof.h"

#include <algorithm>
#include <unordered_map>

#include "expr/node_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_step_buffer.h"
#include "proof/trust_id.h"
#include "rewriter/rewrite_proof_rule.h"
#include "smt/env.h"
#include "support/check.h"

namespace quzo::internal
{

CDProof::CDProof(Env& env, context::Context* c, const std::string& name,
                 bool autoSymm)
    : EnvObj(env),
      d_factProofs(c != nullptr ? c : &d_ownContext),
      d_name(name),
      d_autoSymmetry(autoSymm)
{
  AlwaysAssert(env.getProofNodeManager() != nullptr)
      << "a CDProof needs proofs to be enabled";
}

CDProof::~CDProof() {}

// The default of generators, here because it needs the whole CDProof.
bool ProofGenerator::addProofTo(Node fact, CDProof* pf, CDPOverwrite opolicy,
                                bool doCopy)
{
  Assert(pf != nullptr);
  std::shared_ptr<ProofNode> pfn = getProofFor(fact);
  if (pfn == nullptr)
  {
    return false;
  }
  return pf->addProof(pfn, opolicy, doCopy);
}

ProofNodeManager* CDProof::getManager() const
{
  return d_env.getProofNodeManager();
}

std::string CDProof::identify() const
{
  return d_name;
}

std::shared_ptr<ProofNode> CDProof::getProofFor(Node fact)
{
  std::shared_ptr<ProofNode> pf = getProofSymm(fact);
  if (pf != nullptr)
  {
    return pf;
  }
  pf = getManager()->mkAssume(fact);
  d_factProofs.insert(fact, pf);
  return pf;
}

std::shared_ptr<ProofNode> CDProof::lookupProof(Node fact) const
{
  auto it = d_factProofs.find(fact);
  return it == d_factProofs.end() ? nullptr : it->second;
}

std::shared_ptr<ProofNode> CDProof::getProofSymm(Node fact)
{
  std::shared_ptr<ProofNode> pf = lookupProof(fact);
  if (pf != nullptr && !isAssumption(pf.get()))
  {
    return pf;
  }
  if (!d_autoSymmetry)
  {
    return pf;
  }
  Node symFact = getSymmFact(fact);
  if (symFact.isNull())
  {
    return pf;
  }
  std::shared_ptr<ProofNode> pfs = lookupProof(symFact);
  if (pfs == nullptr)
  {
    return pf;
  }
  if (pf != nullptr)
  {
    // pf is a placeholder: a real step of the symmetric fact completes it.
    if (!isAssumption(pfs.get()))
    {
      bool ok = getManager()->updateNode(pf.get(), ProofRule::SYMM, {pfs}, {});
      AlwaysAssert(ok) << "CDProof: could not complete " << fact
                       << " by symmetry";
    }
    return pf;
  }
  pf = getManager()->mkSymm(pfs, fact);
  AlwaysAssert(pf != nullptr)
      << "CDProof: could not prove " << fact << " by symmetry";
  d_factProofs.insert(fact, pf);
  return pf;
}

void CDProof::updateSymmetricFact(Node fact)
{
  if (!d_autoSymmetry)
  {
    return;
  }
  Node symFact = getSymmFact(fact);
  if (!symFact.isNull() && lookupProof(symFact) != nullptr)
  {
    getProofSymm(symFact);
  }
}

bool CDProof::addStep(Node expected, ProofRule id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args, bool requireChildren,
                      CDPOverwrite opolicy)
{
  Assert(!expected.isNull());
  std::shared_ptr<ProofNode> old = getProofSymm(expected);
  if (old != nullptr && !shouldOverwrite(old.get(), id, opolicy))
  {
    return true;
  }
  std::vector<std::shared_ptr<ProofNode>> pchildren;
  pchildren.reserve(children.size());
  for (const Node& c : children)
  {
    std::shared_ptr<ProofNode> pc = getProofSymm(c);
    if (pc == nullptr)
    {
      if (requireChildren)
      {
        return false;
      }
      pc = getManager()->mkAssume(c);
      d_factProofs.insert(c, pc);
    }
    pchildren.push_back(pc);
  }
  // A symmetric copy of an assumption adds nothing: getProofSymm makes the
  // same link when it is needed. This holds only when the premise is the
  // symmetric form of expected; any other SYMM step goes to the checker,
  // which refuses it.
  if (id == ProofRule::SYMM && d_autoSymmetry && !pchildren.empty() &&
      isAssumption(pchildren[0].get()) && children[0] == getSymmFact(expected))
  {
    return true;
  }
  if (old != nullptr)
  {
    if (!getManager()->updateNode(old.get(), id, pchildren, args))
    {
      return false;
    }
  }
  else
  {
    std::shared_ptr<ProofNode> pn =
        getManager()->mkNode(id, pchildren, args, expected);
    if (pn == nullptr)
    {
      return false;
    }
    d_factProofs.insert(expected, pn);
  }
  updateSymmetricFact(expected);
  return true;
}

bool CDProof::addSteps(const ProofStepBuffer& psb, bool requireChildren,
                       CDPOverwrite opolicy)
{
  for (const std::pair<Node, ProofStep>& ps : psb.getSteps())
  {
    if (!addStep(ps.first, ps.second.d_rule, ps.second.d_children,
                 ps.second.d_args, requireChildren, opolicy))
    {
      return false;
    }
  }
  return true;
}

bool CDProof::addTrustedStep(Node expected, TrustId id,
                             const std::vector<Node>& children,
                             const std::vector<Node>& args,
                             bool requireChildren, CDPOverwrite opolicy)
{
  std::vector<Node> sargs;
  sargs.reserve(args.size() + 2);
  sargs.push_back(mkTrustId(nodeManager(), id));
  sargs.push_back(expected);
  sargs.insert(sargs.end(), args.begin(), args.end());
  return addStep(expected, ProofRule::TRUST, children, sargs, requireChildren,
                 opolicy);
}

bool CDProof::addTheoryRewriteStep(Node eq, ProofRewriteRule id,
                                   bool requireChildren, CDPOverwrite opolicy)
{
  if (eq.getKind() != kind::EQUAL)
  {
    return false;
  }
  std::vector<Node> args{rewriter::mkRewriteRuleNode(id), eq};
  return addStep(eq, ProofRule::THEORY_REWRITE, {}, args, requireChildren,
                 opolicy);
}

bool CDProof::addProof(std::shared_ptr<ProofNode> pn, CDPOverwrite opolicy,
                       bool doCopy)
{
  Assert(pn != nullptr);
  if (!doCopy)
  {
    if (d_autoSymmetry)
    {
      std::vector<ProofNode*> passed;
      while (pn->getRule() == ProofRule::SYMM)
      {
        pn = pn->getChildren()[0];
        if (std::find(passed.begin(), passed.end(), pn.get()) != passed.end())
        {
          Unreachable() << "Cyclic proof encountered when cancelling symmetry "
                           "steps during addProof";
        }
        passed.push_back(pn.get());
      }
    }
    Node fact = pn->getResult();
    std::shared_ptr<ProofNode> old = getProofSymm(fact);
    if (old == nullptr)
    {
      d_factProofs.insert(fact, pn);
    }
    else if (shouldOverwrite(old.get(), pn->getRule(), opolicy))
    {
      // Copy the step first: pn's vectors must stay intact while old's
      // are replaced, should pn be reachable from old.
      std::vector<std::shared_ptr<ProofNode>> children = pn->getChildren();
      std::vector<Node> args = pn->getArguments();
      if (!getManager()->updateNode(old.get(), pn->getRule(), children, args))
      {
        return false;
      }
    }
    updateSymmetricFact(fact);
    return true;
  }
  // Copy mode: post-order, children before parents, each node once.
  // visited: false while the children are pending, true when added.
  bool result = true;
  std::unordered_map<const ProofNode*, bool> visited;
  std::vector<std::shared_ptr<ProofNode>> visit{pn};
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    visit.pop_back();
    auto it = visited.find(cur.get());
    if (it == visited.end())
    {
      visited.emplace(cur.get(), false);
      visit.push_back(cur);
      const std::vector<std::shared_ptr<ProofNode>>& cs = cur->getChildren();
      visit.insert(visit.end(), cs.begin(), cs.end());
    }
    else if (!it->second)
    {
      std::vector<Node> cconcs;
      cconcs.reserve(cur->getChildren().size());
      for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
      {
        cconcs.push_back(c->getResult());
      }
      bool r = addStep(cur->getResult(), cur->getRule(), cconcs,
                       cur->getArguments(), true, opolicy);
      result = result && r;
      it->second = true;
    }
  }
  return result;
}

bool CDProof::hasStep(Node fact)
{
  std::shared_ptr<ProofNode> pf = lookupProof(fact);
  if (pf != nullptr && !isAssumption(pf.get()))
  {
    return true;
  }
  if (d_autoSymmetry)
  {
    Node symFact = getSymmFact(fact);
    if (!symFact.isNull())
    {
      pf = lookupProof(symFact);
      return pf != nullptr && !isAssumption(pf.get());
    }
  }
  return false;
}

bool CDProof::isSame(TNode f, TNode g)
{
  if (f == g)
  {
    return true;
  }
  Kind fk = f.getKind();
  Kind gk = g.getKind();
  if (fk == kind::EQUAL && gk == kind::EQUAL)
  {
    return f[0] == g[1] && f[1] == g[0];
  }
  if (fk == kind::NOT && gk == kind::NOT && f[0].getKind() == kind::EQUAL &&
      g[0].getKind() == kind::EQUAL)
  {
    return f[0][0] == g[0][1] && f[0][1] == g[0][0];
  }
  return false;
}

Node CDProof::getSymmFact(TNode f)
{
  bool polarity = f.getKind() != kind::NOT;
  TNode fatom = polarity ? f : f[0];
  if (fatom.getKind() != kind::EQUAL || fatom[0] == fatom[1])
  {
    return Node::null();
  }
  Node symFact = fatom[1].eqNode(fatom[0]);
  return polarity ? symFact : symFact.notNode();
}

bool CDProof::isAssumption(ProofNode* pn)
{
  ProofRule rule = pn->getRule();
  if (rule == ProofRule::ASSUME)
  {
    return true;
  }
  if (rule == ProofRule::SYMM)
  {
    pn = ProofNodeManager::cancelDoubleSymm(pn);
    rule = pn->getRule();
    if (rule == ProofRule::ASSUME)
    {
      return true;
    }
    if (rule == ProofRule::SYMM)
    {
      const std::vector<std::shared_ptr<ProofNode>>& pc = pn->getChildren();
      Assert(pc.size() == 1);
      return pc[0]->getRule() == ProofRule::ASSUME;
    }
  }
  return false;
}

bool CDProof::shouldOverwrite(ProofNode* pn, ProofRule newId, CDPOverwrite opol)
{
  Assert(pn != nullptr);
  switch (opol)
  {
    case CDPOverwrite::ALWAYS:
      return true;
    case CDPOverwrite::ASSUME_ONLY:
      return isAssumption(pn) && newId != ProofRule::ASSUME;
    case CDPOverwrite::NEVER:
      return false;
  }
  return false;
}

}  // namespace quzo::internal
