/* Sygus grammars: rules, resolution into sygus datatypes, and printing. */
#include "expr/sygus_grammar.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "expr/dtype.h"
#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/printer_hook.h"
#include "expr/skolem_manager.h"
#include "expr/sygus_operator.h"
#include "support/exception.h"

namespace quzo::internal
{

namespace
{

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

void fold(uint64_t& h, uint64_t x)
{
  h ^= x;
  h *= kFnvPrime;
}

bool isAnyConstantMarker(const Node& n)
{
  return n.getKind() == kind::SKOLEM &&
         n.getInternalSkolemId() == InternalSkolemId::SYGUS_ANY_CONSTANT;
}

}  // namespace

SygusGrammar::SygusGrammar(const std::vector<Node>& sygusVars,
                           const std::vector<Node>& ntSyms)
    : d_sygusVars(sygusVars)
{
  // A non-terminal given twice is one non-terminal with one rule list.
  for (const Node& nt : ntSyms)
  {
    if (d_rules.emplace(nt, std::vector<Node>()).second)
    {
      d_ntSyms.push_back(nt);
    }
  }
}

SygusGrammar::SygusGrammar(const std::vector<Node>& sygusVars,
                           const TypeNode& sdt)
    : d_sygusVars(sygusVars)
{
  std::vector<TypeNode> types{sdt};
  std::map<TypeNode, Node> typeToNt;
  for (size_t i = 0; i < types.size(); ++i)
  {
    TypeNode t = types[i];
    const DType& dt = t.getDType();
    Node nt = NodeManager::mkBoundVar(dt.getName(), dt.getSygusType());
    typeToNt[t] = nt;
    d_ntSyms.push_back(nt);
    d_rules.emplace(nt, std::vector<Node>());
    // The field types in node order, so that the non-terminals come in an
    // order that does not depend on hashing.
    std::unordered_set<TypeNode> fts = dt.getFieldTypes();
    std::vector<TypeNode> fields(fts.begin(), fts.end());
    std::sort(fields.begin(), fields.end());
    for (const TypeNode& ft : fields)
    {
      if (ft.isSygusDatatype() &&
          std::find(types.begin(), types.end(), ft) == types.end())
      {
        types.push_back(ft);
      }
    }
  }
  for (const TypeNode& t : types)
  {
    if (!t.isSygusDatatype()) continue;
    Node nt = typeToNt[t];
    const DType& dt = t.getDType();
    for (size_t i = 0, n = dt.getNumConstructors(); i < n; ++i)
    {
      const DTypeConstructor& c = dt[i];
      if (c.testSygusOpAttribute())
      {
        addAnyConstant(nt, c[0].getRangeType());
        continue;
      }
      std::vector<Node> args;
      for (size_t j = 0, ns = c.getNumSelectors(); j < ns; ++j)
      {
        args.push_back(typeToNt[c[j].getRangeType()]);
      }
      addRule(nt, expr::applySygusOperator(c.getSygusOp(), args, true));
    }
  }
}

void SygusGrammar::addRule(const Node& ntSym, const Node& rule)
{
  std::vector<Node>& rules = d_rules[ntSym];
  if (std::find(rules.begin(), rules.end(), rule) == rules.end())
  {
    rules.push_back(rule);
  }
}

void SygusGrammar::addRules(const Node& ntSym, const std::vector<Node>& rules)
{
  for (const Node& r : rules) addRule(ntSym, r);
}

void SygusGrammar::addAnyConstant(const Node& ntSym, const TypeNode& tn)
{
  Node marker = tn.getNodeManager()->getSkolemManager()->mkInternalSkolem(
      InternalSkolemId::SYGUS_ANY_CONSTANT, tn);
  addRule(ntSym, marker);
}

void SygusGrammar::addAnyVariable(const Node& ntSym)
{
  TypeNode tn = ntSym.getType();
  for (const Node& v : d_sygusVars)
  {
    if (v.getType().isInstanceOf(tn)) addRule(ntSym, v);
  }
}

void SygusGrammar::removeRule(const Node& ntSym, const Node& rule)
{
  std::vector<Node>& rules = d_rules.at(ntSym);
  auto it = std::find(rules.begin(), rules.end(), rule);
  if (it != rules.end()) rules.erase(it);
}

const std::vector<Node>& SygusGrammar::getRules(const Node& ntSym) const
{
  return d_rules.at(ntSym);
}

bool SygusGrammar::hasRules() const
{
  for (const auto& [nt, rules] : d_rules)
  {
    if (!rules.empty()) return true;
  }
  return false;
}

TypeNode SygusGrammar::resolve(bool allowAny)
{
  if (!d_datatype.isNull()) return d_datatype;
  if (d_ntSyms.empty())
  {
    throw Exception("cannot resolve a sygus grammar without non-terminals");
  }
  NodeManager* nm = d_ntSyms[0].getType().getNodeManager();
  Node varList;
  if (!d_sygusVars.empty())
  {
    varList = nm->mkNode(kind::BOUND_VAR_LIST, d_sygusVars);
  }
  std::unordered_map<Node, TypeNode> ntsToUnres;
  for (const Node& nt : d_ntSyms)
  {
    if (ntsToUnres.count(nt) == 0)
    {
      ntsToUnres[nt] = nm->mkUnresolvedDatatypeSort(nt.getName(), 0);
    }
  }
  std::vector<DType> datatypes;
  for (const Node& nt : d_ntSyms)
  {
    DType dt(nt.getName(), false);
    bool hasAnyConstant = false;
    auto it = d_rules.find(nt);
    if (it != d_rules.end())
    {
      for (const Node& rule : it->second)
      {
        if (isAnyConstantMarker(rule)) hasAnyConstant = true;
        addSygusConstructorTerm(dt, rule, ntsToUnres);
      }
    }
    bool allowConst = hasAnyConstant || allowAny;
    dt.setSygus(nt.getType(), varList, allowConst, allowAny);
    datatypes.push_back(dt);
  }
  std::vector<TypeNode> types = nm->mkMutualDatatypeTypes(datatypes);
  d_datatype = types[0];
  return d_datatype;
}

void SygusGrammar::addSygusConstructorTerm(
    DType& dt, const Node& rule,
    const std::unordered_map<Node, TypeNode>& ntsToUnres) const
{
  if (isAnyConstantMarker(rule))
  {
    dt.addSygusConstructor(rule, dt.getName() + "_any_constant",
                           {rule.getType()}, 0);
    return;
  }
  std::vector<Node> args;
  std::map<Node, Node> ntsToVars;
  Node op = purifySygusGNode(rule, args, ntsToVars);
  std::vector<TypeNode> argTypes;
  for (const Node& a : args)
  {
    argTypes.push_back(ntsToUnres.at(ntsToVars.at(a)));
  }
  std::stringstream ss;
  ss << op.getKind();
  if (!args.empty())
  {
    NodeManager* nm = op.getType().getNodeManager();
    op = nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, args), op);
  }
  // A rule that is a non-terminal alone becomes the identity, of weight 0.
  bool identity = op.getKind() == kind::LAMBDA && op[0].getNumChildren() == 1 &&
                  op[1] == op[0][0];
  dt.addSygusConstructor(op, ss.str(), argTypes, identity ? 0 : -1);
}

Node SygusGrammar::purifySygusGNode(const Node& rule, std::vector<Node>& args,
                                    std::map<Node, Node>& ntsToVars) const
{
  // Every occurrence of a non-terminal gets its own variable, so the term
  // is walked as a tree (left to right, depth first); subterms without
  // non-terminals are kept as they are, found once per distinct node.
  std::unordered_map<Node, bool> hasNt;
  auto isNt = [this](const Node& n)
  { return std::find(d_ntSyms.begin(), d_ntSyms.end(), n) != d_ntSyms.end(); };
  {
    std::vector<std::pair<Node, bool>> stack{{rule, false}};
    while (!stack.empty())
    {
      auto [cur, done] = stack.back();
      stack.pop_back();
      if (hasNt.count(cur) > 0) continue;
      if (isNt(cur))
      {
        hasNt[cur] = true;
        continue;
      }
      if (!done)
      {
        stack.emplace_back(cur, true);
        for (const Node& c : cur) stack.emplace_back(c, false);
        continue;
      }
      bool any = false;
      for (const Node& c : cur) any = any || hasNt.at(c);
      hasNt[cur] = any;
    }
  }
  NodeManager* nm = rule.getType().getNodeManager();
  struct Frame
  {
    Node d_node;
    size_t d_next;
    std::vector<Node> d_children;
  };
  std::vector<Frame> stack;
  Node result;
  auto finish = [&](const Node& n)
  {
    if (stack.empty())
    {
      result = n;
    }
    else
    {
      stack.back().d_children.push_back(n);
    }
  };
  auto visit = [&](const Node& n)
  {
    if (isNt(n))
    {
      Node v = NodeManager::mkBoundVar(n.getType());
      ntsToVars[v] = n;
      args.push_back(v);
      finish(v);
    }
    else if (!hasNt.at(n))
    {
      finish(n);
    }
    else
    {
      stack.push_back(Frame{n, 0, {}});
    }
  };
  visit(rule);
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (f.d_next < f.d_node.getNumChildren())
    {
      Node c = f.d_node[f.d_next++];
      visit(c);
      continue;
    }
    Node n = f.d_node;
    std::vector<Node> children;
    if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(n.getOperator());
    }
    children.insert(children.end(), f.d_children.begin(), f.d_children.end());
    stack.pop_back();
    finish(nm->mkNode(n.getKind(), children));
  }
  return result;
}

Node SygusGrammar::purifySygusGTerm(const Node& term,
                                    std::map<Node, Node>& ntsToVars) const
{
  std::vector<Node> args;
  Node p = purifySygusGNode(term, args, ntsToVars);
  if (args.empty()) return p;
  NodeManager* nm = p.getType().getNodeManager();
  return nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, args), p);
}

std::string SygusGrammar::toString() const
{
  SygusGrammar copy(*this);
  TypeNode t = copy.resolve(false);
  return expr::getPrinterHooks().sygusGrammarString(t.getNodeValue());
}

size_t SygusGrammar::hash() const
{
  uint64_t h = kFnvOffset;
  for (const Node& v : d_sygusVars) fold(h, v.getId());
  for (const Node& nt : d_ntSyms) fold(h, nt.getId());
  for (const auto& [nt, rules] : d_rules)
  {
    uint64_t e = kFnvOffset;
    for (const Node& r : rules) fold(e, r.getId());
    fold(e, nt.getId());
    fold(h, e);
  }
  fold(h, std::hash<TypeNode>()(d_datatype));
  return h;
}

}  // namespace quzo::internal
