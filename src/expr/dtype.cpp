/* Datatype descriptions: declaration, placeholder collection, resolution. */
#include "expr/dtype.h"

#include <unordered_map>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"

namespace quzo::internal
{

namespace
{

struct OperatorIndexTag
{
};
struct OwnerConstructorIndexTag
{
};
/** The position of a constructor or selector operator. */
using OperatorIndexAttr = expr::Attribute<OperatorIndexTag, uint64_t>;
/** The position of the constructor that owns a selector or updater. */
using OwnerConstructorIndexAttr =
    expr::Attribute<OwnerConstructorIndexTag, uint64_t>;

/** Adds t and every type it is built from (an explicit stack). */
void collectComponentTypes(const TypeNode& t, std::set<TypeNode>& out)
{
  std::vector<TypeNode> stack{t};
  while (!stack.empty())
  {
    TypeNode c = stack.back();
    stack.pop_back();
    if (!out.insert(c).second) continue;
    for (TypeNode k : c) stack.push_back(k);
  }
}

}  // namespace

DTypeSelector::DTypeSelector(const std::string& name, const Node& selector)
    : d_name(name), d_selector(selector), d_resolved(false)
{
}

TypeNode DTypeSelector::getType() const
{
  return d_selector.getType();
}

TypeNode DTypeSelector::getRangeType() const
{
  TypeNode t = getType();
  return d_resolved ? t.getRangeType() : t;
}

DTypeConstructor::DTypeConstructor(const std::string& name, uint32_t weight)
    : d_name(name), d_weight(weight)
{
}

DTypeConstructor::DTypeConstructor(const DTypeConstructor& other)
    : d_name(other.d_name),
      d_weight(other.d_weight),
      d_constructor(other.d_constructor),
      d_tester(other.d_tester)
{
  for (const auto& sel : other.d_args)
  {
    d_args.push_back(std::make_shared<DTypeSelector>(*sel));
  }
}

void DTypeConstructor::addSelector(const std::string& selectorName,
                                   const TypeNode& type)
{
  /* Until resolution the selector is a placeholder symbol of the field
   * type. */
  Node placeholder = NodeManager::mkBoundVar(type);
  d_args.push_back(std::make_shared<DTypeSelector>(selectorName, placeholder));
}

TypeNode DTypeConstructor::substituteSortConstructors(
    const TypeNode& range, const std::vector<TypeNode>& paramTypes,
    const std::vector<TypeNode>& paramReplacements)
{
  /* Bottom-up over the type with an explicit stack. */
  std::unordered_map<TypeNode, TypeNode> done;
  std::vector<std::pair<TypeNode, bool>> stack{{range, false}};
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    if (done.count(t) != 0 || t.getNumChildren() == 0)
    {
      done.emplace(t, t);
      stack.pop_back();
      continue;
    }
    if (!expanded)
    {
      stack.back().second = true;
      for (TypeNode c : t) stack.emplace_back(c, false);
      continue;
    }
    stack.pop_back();
    std::vector<TypeNode> kids;
    for (TypeNode c : t) kids.push_back(done.at(c));
    TypeNode result;
    if (t.getKind() == kind::INSTANTIATED_SORT_TYPE)
    {
      for (size_t i = 0; i < paramTypes.size(); ++i)
      {
        if (paramTypes[i] == t[0])
        {
          result = paramReplacements[i].instantiate(
              std::vector<TypeNode>(kids.begin() + 1, kids.end()));
          break;
        }
      }
    }
    if (result.isNull())
    {
      result = t.getNodeManager()->mkTypeNode(t.getKind(), kids);
    }
    done.emplace(t, result);
  }
  return done.at(range);
}

bool DTypeConstructor::resolve(
    const TypeNode& self, const std::map<std::string, TypeNode>& resolutions,
    const std::vector<TypeNode>& placeholders,
    const std::vector<TypeNode>& replacements,
    const std::vector<TypeNode>& paramTypes,
    const std::vector<TypeNode>& paramReplacements, size_t cindex)
{
  (void)resolutions;
  if (isResolved()) return false;
  NodeManager* nm = self.getNodeManager();
  std::vector<TypeNode> fieldTypes;
  uint64_t index = 0;
  for (const std::shared_ptr<DTypeSelector>& sel : d_args)
  {
    TypeNode range = sel->d_selector.getType();
    if (!placeholders.empty())
    {
      std::unordered_map<TypeNode, TypeNode> cache;
      range = range.substitute(placeholders, replacements, cache);
    }
    if (!paramTypes.empty())
    {
      range = substituteSortConstructors(range, paramTypes, paramReplacements);
    }
    sel->d_selector =
        nm->mkDummySkolem(sel->d_name, nm->mkSelectorType(self, range), "",
                          SkolemManager::SKOLEM_EXACT_NAME);
    sel->d_updater = nm->mkDummySkolem("update_" + sel->d_name,
                                       nm->mkUpdaterType(self, range), "",
                                       SkolemManager::SKOLEM_EXACT_NAME);
    for (const Node& op : {sel->d_selector, sel->d_updater})
    {
      NodeManager::setAttribute(op, OwnerConstructorIndexAttr(), cindex);
      NodeManager::setAttribute(op, OperatorIndexAttr(), index);
    }
    ++index;
    sel->d_resolved = true;
    fieldTypes.push_back(range);
  }
  d_tester = nm->mkDummySkolem("is_" + d_name, nm->mkTesterType(self), "",
                               SkolemManager::SKOLEM_EXACT_NAME);
  d_constructor =
      nm->mkDummySkolem(d_name, nm->mkConstructorType(fieldTypes, self), "",
                        SkolemManager::SKOLEM_EXACT_NAME);
  for (const std::shared_ptr<DTypeSelector>& sel : d_args)
  {
    sel->d_constructor = d_constructor;
  }
  return true;
}

DType::DType(const std::string& name, bool isCo) : DType(name, {}, isCo) {}

DType::DType(const std::string& name, const std::vector<TypeNode>& params,
             bool isCo)
    : d_name(name),
      d_params(params),
      d_isCo(isCo),
      d_isTuple(false),
      d_isRecord(false),
      d_isNullable(false),
      d_isResolved(false)
{
}

DType::DType(const DType& other)
    : d_name(other.d_name),
      d_params(other.d_params),
      d_isCo(other.d_isCo),
      d_isTuple(other.d_isTuple),
      d_isRecord(other.d_isRecord),
      d_isNullable(other.d_isNullable),
      d_isResolved(other.d_isResolved),
      d_self(other.d_self)
{
  for (const auto& c : other.d_constructors)
  {
    d_constructors.push_back(std::make_shared<DTypeConstructor>(*c));
  }
}

void DType::addConstructor(std::shared_ptr<DTypeConstructor> c)
{
  d_constructors.push_back(std::move(c));
}

void DType::collectUnresolvedSorts(std::set<TypeNode>& unresolved) const
{
  std::set<TypeNode> types;
  for (const auto& c : d_constructors)
  {
    for (size_t i = 0; i < c->getNumSelectors(); ++i)
    {
      const Node& sel = c->getSelectorAt(i).getSelector();
      if (sel.isNull()) continue;
      collectComponentTypes(sel.getType(), types);
    }
  }
  for (const TypeNode& t : types)
  {
    if (t.isUnresolvedDatatype())
    {
      unresolved.insert(t);
    }
    else if (t.isInstantiatedUninterpretedSort() &&
             t.getUninterpretedSortConstructor().isUnresolvedDatatype())
    {
      unresolved.insert(t.getUninterpretedSortConstructor());
    }
  }
}

bool DType::resolve(const std::map<std::string, TypeNode>& resolutions,
                    const std::vector<TypeNode>& placeholders,
                    const std::vector<TypeNode>& replacements,
                    const std::vector<TypeNode>& paramTypes,
                    const std::vector<TypeNode>& paramReplacements)
{
  TypeNode self = resolutions.at(d_name);
  d_isResolved = true;
  for (size_t i = 0; i < d_constructors.size(); ++i)
  {
    if (!d_constructors[i]->resolve(self, resolutions, placeholders,
                                    replacements, paramTypes, paramReplacements,
                                    i))
    {
      return false;
    }
    NodeManager::setAttribute(d_constructors[i]->getConstructor(),
                              OperatorIndexAttr(), i);
    NodeManager::setAttribute(d_constructors[i]->getTester(),
                              OperatorIndexAttr(), i);
  }
  d_self = self;
  return true;
}

}  // namespace quzo::internal
