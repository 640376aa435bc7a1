/* Datatype constructors: declaration, queries, printing and resolution. */
#include "expr/dtype_constructor.h"

#include <functional>
#include <ostream>
#include <unordered_map>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"

namespace quzo::internal
{

DTypeConstructor::DTypeConstructor(const std::string& name, uint32_t weight)
    : d_name(name), d_weight(weight)
{
}

DTypeConstructor::~DTypeConstructor() = default;

void DTypeConstructor::addSelector(const std::string& selectorName,
                                   const TypeNode& type)
{
  Node placeholder = type.getNodeManager()->mkDummySkolem(
      "unresolved_" + selectorName, type, "", SkolemManager::SKOLEM_EXACT_NAME);
  d_selectors.push_back(
      std::make_shared<DTypeSelector>(selectorName, placeholder, Node()));
}

void DTypeConstructor::addSelectorSelf(const std::string& selectorName)
{
  addSelectorNamed(selectorName, "");
}

void DTypeConstructor::addSelectorNamed(const std::string& selectorName,
                                        const std::string& typeName)
{
  std::string name = selectorName;
  name.push_back('\0');
  name += typeName;
  d_selectors.push_back(std::make_shared<DTypeSelector>(name, Node(), Node()));
}

void DTypeConstructor::setSygusOp(const Node& op)
{
  d_sygusOp = op;
  if (op.getKind() == kind::SKOLEM &&
      op.getInternalSkolemId() == InternalSkolemId::SYGUS_ANY_CONSTANT)
  {
    NodeManager::setAttribute(op, SygusAnyConstantAttr(), true);
  }
}

Node DTypeConstructor::getSelectorTermAt(size_t i) const
{
  return d_selectors[i]->getSelector();
}

TypeNode DTypeConstructor::getFieldType(size_t i) const
{
  return d_selectors[i]->getSelector().getType()[1];
}

int DTypeConstructor::getSelectorIndexForName(const std::string& name) const
{
  for (size_t i = 0, n = d_selectors.size(); i < n; ++i)
  {
    if (d_selectors[i]->getName() == name) return static_cast<int>(i);
  }
  return -1;
}

bool DTypeConstructor::testSygusOpAttribute() const
{
  if (d_sygusOp.isNull()) return false;
  return NodeManager::getAttribute(d_sygusOp, SygusAnyConstantAttr());
}

bool DTypeConstructor::isSygusIdentity() const
{
  return d_sygusOp.getKind() == kind::LAMBDA &&
         d_sygusOp[0].getNumChildren() == 1 && d_sygusOp[1] == d_sygusOp[0][0];
}

bool DTypeConstructor::hasNonDatatypeField() const
{
  for (size_t i = 0, n = d_selectors.size(); i < n; ++i)
  {
    if (!getFieldType(i).isDatatype()) return true;
  }
  return false;
}

bool DTypeConstructor::hasUninterpretedSortField() const
{
  for (size_t i = 0, n = d_selectors.size(); i < n; ++i)
  {
    if (getFieldType(i).isUninterpretedSort()) return true;
  }
  return false;
}

void DTypeConstructor::toStream(std::ostream& out) const
{
  out << d_name;
  if (d_selectors.empty()) return;
  out << "(";
  for (size_t i = 0, n = d_selectors.size(); i < n; ++i)
  {
    if (i > 0) out << ", ";
    d_selectors[i]->toStream(out);
  }
  out << ")";
}

std::ostream& operator<<(std::ostream& out, const DTypeConstructor& c)
{
  c.toStream(out);
  return out;
}

bool DTypeConstructor::resolve(
    const TypeNode& self, const std::map<std::string, TypeNode>& resolutions,
    const std::vector<TypeNode>& placeholders,
    const std::vector<TypeNode>& replacements,
    const std::vector<TypeNode>& paramTypes,
    const std::vector<TypeNode>& paramReplacements, size_t cindex)
{
  if (isResolved()) return false;
  NodeManager* nm = self.getNodeManager();
  std::vector<TypeNode> fieldTypes;
  uint64_t index = 0;
  for (const std::shared_ptr<DTypeSelector>& sel : d_selectors)
  {
    std::string name = sel->d_name;
    TypeNode range;
    if (sel->d_selector.isNull())
    {
      size_t nul = name.find('\0');
      std::string typeName =
          nul == std::string::npos ? std::string() : name.substr(nul + 1);
      if (nul != std::string::npos) name = name.substr(0, nul);
      if (typeName.empty())
      {
        range = self;
      }
      else
      {
        auto it = resolutions.find(typeName);
        if (it == resolutions.end()) return false;
        range = it->second;
      }
    }
    else
    {
      range = sel->d_selector.getType();
      if (!placeholders.empty())
      {
        std::unordered_map<TypeNode, TypeNode> cache;
        range = range.substitute(placeholders, replacements, cache);
      }
      if (!paramTypes.empty())
      {
        range =
            substituteSortConstructors(range, paramTypes, paramReplacements);
      }
    }
    sel->d_selector = nm->mkDummySkolem(name, nm->mkSelectorType(self, range),
                                        "", SkolemManager::SKOLEM_EXACT_NAME);
    sel->d_updater = nm->mkDummySkolem("update_" + name,
                                       nm->mkUpdaterType(self, range),
                                       "", SkolemManager::SKOLEM_EXACT_NAME);
    for (const Node& op : {sel->d_selector, sel->d_updater})
    {
      NodeManager::setAttribute(op, OwnerConstructorIndexAttr(), cindex);
      NodeManager::setAttribute(op, OperatorIndexAttr(), index);
    }
    ++index;
    sel->d_resolved = true;
    fieldTypes.push_back(range);
    size_t nul = sel->d_name.find('\0');
    if (nul != std::string::npos) sel->d_name.resize(nul);
  }
  d_tester = nm->mkDummySkolem("is_" + d_name, nm->mkTesterType(self), "",
                               SkolemManager::SKOLEM_EXACT_NAME);
  d_constructor =
      nm->mkDummySkolem(d_name, nm->mkConstructorType(fieldTypes, self), "",
                        SkolemManager::SKOLEM_EXACT_NAME);
  for (const std::shared_ptr<DTypeSelector>& sel : d_selectors)
  {
    sel->d_constructor = d_constructor;
  }
  return true;
}

TypeNode DTypeConstructor::substituteSortConstructors(
    const TypeNode& range, const std::vector<TypeNode>& paramTypes,
    const std::vector<TypeNode>& paramReplacements)
{
  /* Bottom-up with an explicit stack; results per visited type. */
  std::unordered_map<TypeNode, TypeNode> done;
  std::vector<std::pair<TypeNode, bool>> stack{{range, false}};
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    if (done.count(t) != 0)
    {
      stack.pop_back();
      continue;
    }
    if (t.getNumChildren() == 0)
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

}  // namespace quzo::internal

size_t std::hash<quzo::internal::DTypeConstructor>::operator()(
    const quzo::internal::DTypeConstructor& c) const
{
  return std::hash<std::string>()(c.getName());
}
