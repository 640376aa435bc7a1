/* The proof checker: registration of rule checkers and checking of steps. */
#include "proof/proof_checker.h"

#include <ostream>
#include <sstream>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "proof/proof_node.h"
#include "support/check.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace quzo::internal
{

namespace proof
{

bool getUInt32(TNode n, uint32_t& i)
{
  if (n.getKind() != kind::CONST_INTEGER)
  {
    return false;
  }
  const Rational& r = n.getConst<Rational>();
  Integer num = r.getNumerator();
  if (!r.isIntegral() || !num.fitsUnsignedInt())
  {
    return false;
  }
  i = num.getUnsignedInt();
  return true;
}

}  // namespace proof

ProofRuleChecker::~ProofRuleChecker() {}

Node ProofRuleChecker::check(ProofRule id, const std::vector<Node>& children,
                             const std::vector<Node>& args)
{
  return checkInternal(id, children, args);
}

bool ProofRuleChecker::getUInt32(TNode n, uint32_t& i)
{
  return proof::getUInt32(n, i);
}

bool ProofRuleChecker::getBoolean(TNode n, bool& b)
{
  if (n.isConst() && n.getType().isBoolean())
  {
    b = n.getConst<bool>();
    return true;
  }
  return false;
}

Node ProofRuleChecker::mkKindConstant(NodeManager* nm, Kind k)
{
  if (k == kind::UNDEFINED_KIND)
  {
    return Node::null();
  }
  return nm->mkConstInt(Rational(static_cast<uint32_t>(k)));
}

ProofCheckerStatistics::ProofCheckerStatistics(StatisticsRegistry& sr)
    : d_ruleChecks(sr.registerHistogram<ProofRule>(
          "ProofCheckerStatistics::ruleChecks", true)),
      d_totalRuleChecks(
          sr.registerInt("ProofCheckerStatistics::totalRuleChecks", true))
{
}

ProofChecker::ProofChecker(StatisticsRegistry& sr,
                           options::ProofCheckMode pcMode,
                           uint32_t pedanticLevel, rewriter::RewriteDb* rdb)
    : d_stats(sr), d_pcMode(pcMode), d_pclevel(pedanticLevel), d_rdb(rdb)
{
}

void ProofChecker::clearCheckers()
{
  d_checker.clear();
  d_plevel.clear();
}

void ProofChecker::registerChecker(ProofRule id, ProofRuleChecker* psc)
{
  d_checker[id] = psc;
}

void ProofChecker::registerTrustedChecker(ProofRule id, ProofRuleChecker* psc,
                                          uint32_t plevel)
{
  AlwaysAssert(plevel <= 10)
      << "ProofChecker::registerTrustedChecker: pedantic level must be 0-10, "
         "got "
      << plevel << " for " << id;
  registerChecker(id, psc);
  d_plevel[id] = plevel;
}

ProofRuleChecker* ProofChecker::checkerFor(ProofRule id) const
{
  auto it = d_checker.find(id);
  return it == d_checker.end() ? nullptr : it->second;
}

uint32_t ProofChecker::pedanticLevelOf(ProofRule id) const
{
  auto it = d_plevel.find(id);
  return it == d_plevel.end() ? 0 : it->second;
}

bool ProofChecker::violatesPedanticLevel(ProofRule id, std::ostream* out) const
{
  if (d_pclevel == 0)
  {
    return false;
  }
  auto it = d_plevel.find(id);
  if (it == d_plevel.end() || it->second > d_pclevel)
  {
    return false;
  }
  if (out != nullptr)
  {
    *out << "pedantic level for " << id << " not met (rule level is "
         << it->second << " which is at or below the pedantic level "
         << d_pclevel << ")"
         << ", use -t proof-pedantic for details";
  }
  return true;
}

Node ProofChecker::tryCheck(
    ProofRule id, const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args, Node expected)
{
  if (id == ProofRule::ASSUME)
  {
    return expected;
  }
  d_stats.d_ruleChecks << id;
  ++d_stats.d_totalRuleChecks;
  std::vector<Node> cchildren;
  cchildren.reserve(children.size());
  for (const std::shared_ptr<ProofNode>& pc : children)
  {
    Node cres = pc->getResult();
    AlwaysAssert(!cres.isNull())
        << "ProofChecker::check: child proof was invalid (null conclusion)";
    cchildren.push_back(cres);
  }
  return runCheck(id, cchildren, args, expected, nullptr, true);
}

Node ProofChecker::check(
    ProofRule id, const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args, Node expected)
{
  Node res = tryCheck(id, children, args, expected);
  if (res.isNull() && id != ProofRule::ASSUME)
  {
    std::vector<Node> cchildren;
    for (const std::shared_ptr<ProofNode>& pc : children)
    {
      cchildren.push_back(pc->getResult());
    }
    std::stringstream ss;
    runCheck(id, cchildren, args, expected, &ss, true);
    InternalError() << "ProofChecker::check: failed, " << ss.str();
  }
  return res;
}

Node ProofChecker::check(ProofRule id, const std::vector<Node>& cchildren,
                         const std::vector<Node>& args, Node expected)
{
  return runCheck(id, cchildren, args, expected, nullptr, false);
}

Node ProofChecker::checkProofNode(const std::shared_ptr<ProofNode>& pn,
                                  Node expected)
{
  return check(pn->getRule(), pn->getChildren(), pn->getArguments(), expected);
}

Node ProofChecker::runCheck(ProofRule id, const std::vector<Node>& cchildren,
                            const std::vector<Node>& args, Node expected,
                            std::ostream* out, bool trustUnchecked)
{
  auto it = d_checker.find(id);
  if (it == d_checker.end())
  {
    if (out != nullptr)
    {
      *out << "no checker for rule " << id << std::endl;
    }
    return Node::null();
  }
  if (it->second == nullptr)
  {
    if (trustUnchecked)
    {
      if (out != nullptr)
      {
        *out << "ProofChecker::check: trusting ProofRule " << id << std::endl;
      }
      return expected;
    }
    if (out != nullptr)
    {
      *out << "trusted checker for rule " << id << std::endl;
    }
    return Node::null();
  }
  if (d_pcMode == options::ProofCheckMode::NONE && !expected.isNull())
  {
    return expected;
  }
  Node res = it->second->check(id, cchildren, args);
  if (!expected.isNull() && res != expected)
  {
    if (out != nullptr)
    {
      *out << "result does not match expected value." << std::endl
           << "    ProofRule: " << id << std::endl;
      for (const Node& c : cchildren)
      {
        *out << "     child: " << c << std::endl;
      }
      for (const Node& a : args)
      {
        *out << "       arg: " << a << std::endl;
      }
      *out << "    result: " << res << std::endl
           << "  expected: " << expected << std::endl;
    }
    return Node::null();
  }
  if (d_pcMode == options::ProofCheckMode::EAGER &&
      violatesPedanticLevel(id, out))
  {
    if (out != nullptr)
    {
      *out << std::endl;
    }
    return Node::null();
  }
  return res;
}

}  // namespace quzo::internal
