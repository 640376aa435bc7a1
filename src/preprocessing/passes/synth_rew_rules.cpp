/* Grammars over the shapes of the input's subterms. */
#include "preprocessing/passes/synth_rew_rules.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <unordered_map>

#include "expr/dtype.h"
#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/sygus_datatype.h"
#include "options/io_utils.h"
#include "smt/env.h"
#include "theory/quantifiers/sygus/sygus_grammar_cons.h"
#include "theory/quantifiers/term_canonizer.h"
#include "theory/quantifiers/term_util.h"

namespace quzo::internal::preprocessing::passes
{

using theory::quantifiers::SygusGrammarCons;
using theory::quantifiers::TermCanonizer;
using theory::quantifiers::TermUtil;

namespace
{

/** "A" to "Z" for the first 26 grammar variables, then "x0", "x1", .... */
std::string grammarVarName(uint64_t c)
{
  if (c <= 25) return std::string(1, static_cast<char>('A' + c));
  return "x" + std::to_string(c - 26);
}

std::string printed(const Node& n)
{
  std::stringstream ss;
  ss << n;
  return ss.str();
}

}  // namespace

SynthRewRulesPass::SynthRewRulesPass(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "synth-rr")
{
}

PreprocessingPassResult SynthRewRulesPass::applyInternal(AssertionPipeline*)
{
  return PreprocessingPassResult::NO_CONFLICT;
}

std::vector<TypeNode> SynthRewRulesPass::grammarsFromAssertions(
    Env& env, const std::vector<Node>& assertions, uint64_t nvars)
{
  std::vector<TypeNode> out;
  for (const auto& [t, g] : buildTermGrammars(env, assertions, nvars))
  {
    out.push_back(g);
  }
  return out;
}

std::map<TypeNode, TypeNode> SynthRewRulesPass::buildTermGrammars(
    Env& env, const std::vector<Node>& assertions, uint64_t nvars)
{
  std::map<TypeNode, TypeNode> result;
  if (assertions.empty()) return result;
  NodeManager* nm = env.getNodeManager();

  // 1. The usable terms (without binders), children before parents, with
  // the standard constants of each type in front.
  std::unordered_map<TNode, bool> usable;
  std::vector<Node> terms;
  std::vector<Node> inputVars;
  bool hasBoolVar = false;
  std::set<TypeNode> typesMet;
  for (const Node& a : assertions)
  {
    std::vector<TNode> stack{a};
    while (!stack.empty())
    {
      TNode t = stack.back();
      stack.pop_back();
      if (t.isClosure())
      {
        usable[t] = false;
        continue;
      }
      auto it = usable.find(t);
      if (it == usable.end())
      {
        usable[t] = false;
        stack.push_back(t);
        stack.insert(stack.end(), t.begin(), t.end());
        continue;
      }
      if (it->second) continue;
      bool all = true;
      for (TNode c : t)
      {
        auto cit = usable.find(c);
        if (cit == usable.end())
        {
          usable[c] = false;
          all = false;
        }
        else if (!cit->second)
        {
          all = false;
        }
      }
      if (!all) continue;
      TypeNode tn = t.getType();
      if (t.getMetaKind() == kind::metakind::VARIABLE)
      {
        inputVars.push_back(t);
        if (tn.isBoolean()) hasBoolVar = true;
      }
      if (typesMet.insert(tn).second)
      {
        std::vector<Node> consts;
        SygusGrammarCons::mkStandardConstants(env, tn, consts);
        terms.insert(terms.begin(), consts.begin(), consts.end());
      }
      terms.push_back(t);
      usable[t] = true;
    }
  }

  // 2. The grammar variables of each first-class type.
  uint64_t k = nvars == 0 ? 1 : nvars;
  uint64_t c = 0;
  std::map<TypeNode, std::vector<Node>> gvars;
  std::vector<Node> allGvars;
  for (const TypeNode& tn : typesMet)
  {
    if (!tn.isFirstClass()) continue;
    uint64_t n = tn.isBoolean() ? (hasBoolVar ? 1 : 0) : k;
    for (uint64_t i = 0; i < n; ++i, ++c)
    {
      Node v = NodeManager::mkBoundVar(grammarVarName(c), tn);
      gvars[tn].push_back(v);
      allGvars.push_back(v);
    }
  }
  if (allGvars.empty()) return result;

  // 3. The canonical forms of the terms, with the input variables turned
  // into bound variables first.
  std::vector<Node> bvars;
  for (const Node& v : inputVars)
  {
    bvars.push_back(NodeManager::mkBoundVar(v.getType()));
  }
  for (Node& t : terms)
  {
    t = t.substitute(inputVars.begin(), inputVars.end(), bvars.begin());
  }
  TermCanonizer tcanon;
  std::unordered_map<Node, Node> canonOf;
  std::unordered_map<Node, Node> representative;
  std::vector<Node> cterms;
  std::map<TypeNode, std::vector<Node>> ctermsOfType;
  for (const Node& t : terms)
  {
    Node ct = tcanon.getCanonicalTerm(t, false, true);
    canonOf[t] = ct;
    if (representative.count(ct) == 0)
    {
      representative[ct] = t;
      cterms.push_back(ct);
      ctermsOfType[ct.getType()].push_back(ct);
    }
  }
  Node varList = nm->mkNode(kind::BOUND_VAR_LIST, allGvars);

  // 4. One non-terminal per canonical term.
  std::unordered_map<Node, TypeNode> ntOf;
  std::unordered_map<Node, size_t> indexOf;
  std::vector<SygusDatatype> sdts;
  for (size_t i = 0; i < cterms.size(); ++i)
  {
    std::string name = "T" + std::to_string(i);
    ntOf[cterms[i]] = nm->mkUnresolvedDatatypeSort(name, 0);
    indexOf[cterms[i]] = i;
    sdts.emplace_back(name);
  }
  for (size_t i = 0; i < cterms.size(); ++i)
  {
    const Node& ci = cterms[i];
    const Node& r = representative[ci];
    TypeNode tn = ci.getType();
    SygusDatatype& sdt = sdts[i];
    std::string idx = std::to_string(i);
    if (!tn.isBoolean() || ci.getKind() == kind::BOUND_VARIABLE)
    {
      for (const Node& v : gvars[tn])
      {
        sdt.addConstructor(v, "C_" + idx + "_" + v.getName(), {}, -1);
      }
    }
    if (ci.getMetaKind() != kind::metakind::VARIABLE)
    {
      Node o = ci.getNumChildren() > 0 && NodeManager::hasOperator(ci.getKind())
                   ? ci.getOperator()
                   : ci;
      std::vector<TypeNode> argNts;
      for (const Node& child : r)
      {
        argNts.push_back(ntOf.at(canonOf.at(child)));
      }
      Kind kk = NodeManager::operatorToKind(o);
      if (argNts.size() > 2 && TermUtil::isAssociativeKind(kk, false) &&
          TermUtil::isCommutativeKind(kk, false))
      {
        Node y = NodeManager::mkBoundVar(tn);
        Node lam =
            nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, y), y);
        std::set<TypeNode> distinct(argNts.begin(), argNts.end());
        size_t j = 0;
        for (const TypeNode& a : distinct)
        {
          sdt.addConstructor(lam, "C_factor_" + idx + "_" + std::to_string(j++),
                             {a}, 0);
        }
        TypeNode self = ntOf.at(ci);
        sdt.addConstructor(o, "C_" + idx + "_rec_" + printed(o), {self, self},
                           -1);
      }
      else
      {
        sdt.addConstructor(o, "C_" + idx + "_" + printed(o), argNts, -1);
      }
    }
    sdt.finalize(tn, varList, false, false);
  }

  // 5. Resolution, then one top-level grammar per type.
  std::vector<DType> dts;
  for (SygusDatatype& sdt : sdts) dts.push_back(sdt.getDatatype());
  std::vector<TypeNode> resolved = nm->mkMutualDatatypeTypes(dts);
  for (const auto& [tn, cts] : ctermsOfType)
  {
    std::stringstream name;
    {
      options::ioutils::Scope scope(name);
      options::ioutils::applyDagThresh(name, 0);
      name << "T_" << tn;
    }
    SygusDatatype top(name.str());
    Node x = NodeManager::mkBoundVar(tn);
    Node lam = nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, x), x);
    for (size_t kk = 0; kk < cts.size(); ++kk)
    {
      top.addConstructor(lam, "Ctl_" + std::to_string(kk),
                         {resolved[indexOf.at(cts[kk])]}, 0);
    }
    top.finalize(tn, varList, false, false);
    result[tn] = nm->mkDatatypeType(top.getDatatype());
  }
  return result;
}

}  // namespace quzo::internal::preprocessing::passes
