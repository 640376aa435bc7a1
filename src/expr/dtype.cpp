/*
 * Datatype descriptions: construction, accessors, operators, resolution,
 * printing, and the TypeNode queries that read a description.
 */
#include "expr/dtype.h"

#include <functional>
#include <ostream>
#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "support/exception.h"

namespace quzo::internal
{

DType::DType(const std::string& name, bool isCo) : DType(name, {}, isCo) {}

DType::DType(const std::string& name, const std::vector<TypeNode>& params,
             bool isCo)
    : d_name(name),
      d_parameters(params),
      d_isCodatatype(isCo),
      d_isTuple(false),
      d_isNullable(false),
      d_isRecord(false),
      d_isResolved(false),
      d_hasNonDatatypeField(false),
      d_hasUninterpretedSortField(false),
      d_sygusAllowConstants(false),
      d_sygusAllowAll(false),
      d_cardinality(Cardinality::mkUnknown()),
      d_wellFoundedCache(0),
      d_nestedRecursionCache(0)
{
}

DType::DType(const DType& other) = default;

DType::~DType() = default;

void DType::addConstructor(std::shared_ptr<DTypeConstructor> c)
{
  d_constructors.push_back(std::move(c));
}

void DType::setSygus(const TypeNode& sygusType, const Node& varList,
                     bool allowConst, bool allowAll)
{
  if (allowConst && !allowAll)
  {
    bool hasNullary = false;
    for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
    {
      if (c->getNumSelectors() == 0)
      {
        hasNullary = true;
        break;
      }
    }
    if (!hasNullary)
    {
      // One constant stands for the constants the non-terminal may produce.
      Node g = sygusType.getNodeManager()->mkGroundTerm(sygusType);
      std::stringstream ss;
      ss << d_name << "_" << d_constructors.size() << "_" << g;
      auto c = std::make_shared<DTypeConstructor>(ss.str(), 0);
      c->setSygusOp(g);
      d_constructors.push_back(c);
    }
  }
  d_sygusType = sygusType;
  d_sygusVarList = varList;
  d_sygusAllowAll = allowAll;
  d_sygusAllowConstants = allowConst || allowAll;
}

void DType::addSygusConstructor(const Node& op, const std::string& name,
                                const std::vector<TypeNode>& argTypes,
                                int32_t weight)
{
  std::string cname =
      d_name + "_" + std::to_string(d_constructors.size()) + "_" + name;
  if (weight < 0) weight = argTypes.empty() ? 0 : 1;
  auto c = std::make_shared<DTypeConstructor>(cname,
                                              static_cast<uint32_t>(weight));
  c->setSygusOp(op);
  for (size_t i = 0, n = argTypes.size(); i < n; ++i)
  {
    c->addSelector(cname + "_" + std::to_string(i), argTypes[i]);
  }
  d_constructors.push_back(c);
}

TypeNode DType::getTypeNode(const std::vector<TypeNode>& params) const
{
  return d_selfType.instantiate(params);
}

std::unordered_set<TypeNode> DType::getFieldTypes() const
{
  std::unordered_set<TypeNode> types;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    for (size_t i = 0, n = c->getNumSelectors(); i < n; ++i)
    {
      types.insert(c->getFieldType(i));
    }
  }
  return types;
}

/* ---- Operators ---- */

const DType& DType::datatypeOf(Node op)
{
  TypeNode t = op.getType();
  switch (t.getKind())
  {
    case kind::CONSTRUCTOR_TYPE:
      return t[t.getNumChildren() - 1].getDType();
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE:
    case kind::UPDATER_TYPE:
      return t[0].getDType();
    default:
      break;
  }
  /* Raised rather than fatal: the operator may come from a client. */
  throw Exception("arg must be a datatype constructor, selector, or tester");
}

namespace
{

/** The operator inside (nested) type ascriptions. */
Node unwrapAscriptions(Node op)
{
  while (op.getKind() == kind::APPLY_TYPE_ASCRIPTION) op = op[0];
  return op;
}

}  // namespace

size_t DType::getOperatorIndex(Node op)
{
  return NodeManager::getAttribute(unwrapAscriptions(op), OperatorIndexAttr());
}

size_t DType::getOwnerConstructorIndex(Node op)
{
  return NodeManager::getAttribute(unwrapAscriptions(op),
                                   OwnerConstructorIndexAttr());
}

/* ---- Resolution ---- */

void DType::collectUnresolvedTypes(std::set<TypeNode>& unresolved) const
{
  std::unordered_set<TypeNode> types;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    for (size_t i = 0, n = c->getNumSelectors(); i < n; ++i)
    {
      const Node& sel = c->getSelectorAt(i).getSelector();
      if (sel.isNull()) continue;
      expr::collectComponentTypes(sel.getType(), types);
    }
  }
  /* The caller's set is ordered, so the order of this set is harmless. */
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
  for (size_t i = 0, n = d_constructors.size(); i < n; ++i)
  {
    DTypeConstructor& c = *d_constructors[i];
    if (!c.resolve(self, resolutions, placeholders, replacements, paramTypes,
                   paramReplacements, i))
    {
      return false;
    }
    NodeManager::setAttribute(c.getConstructor(), OperatorIndexAttr(), i);
    NodeManager::setAttribute(c.getTester(), OperatorIndexAttr(), i);
  }
  d_selfType = self;
  d_hasNonDatatypeField = false;
  d_hasUninterpretedSortField = false;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    if (c->hasNonDatatypeField()) d_hasNonDatatypeField = true;
    if (c->hasUninterpretedSortField()) d_hasUninterpretedSortField = true;
  }
  if (d_sygusType.isNull()) return true;
  std::unordered_set<Node> vars(d_sygusVarList.begin(), d_sygusVarList.end());
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    std::unordered_set<Node> fvs;
    expr::collectFreeVariables(c->getSygusOp(), fvs);
    for (const Node& v : fvs)
    {
      if (vars.count(v) == 0) return false;
    }
  }
  return true;
}

/* ---- Printing and hashing ---- */

void DType::toStream(std::ostream& out) const
{
  out << "DATATYPE " << d_name;
  if (!d_parameters.empty())
  {
    out << "[";
    for (size_t i = 0, n = d_parameters.size(); i < n; ++i)
    {
      if (i > 0) out << ",";
      d_parameters[i].toStream(out);
    }
    out << "]";
  }
  out << " = " << std::endl;
  for (size_t i = 0, n = d_constructors.size(); i < n; ++i)
  {
    if (i > 0) out << " | ";
    d_constructors[i]->toStream(out);
  }
  out << " END;" << std::endl;
}

std::ostream& operator<<(std::ostream& out, const DType& dt)
{
  dt.toStream(out);
  return out;
}

size_t DTypeHashFunction::operator()(const DType& dt) const
{
  return std::hash<std::string>()(dt.getName());
}

void checkDatatypesWellFounded(const std::vector<TypeNode>& types)
{
  for (const TypeNode& t : types)
  {
    const DType& dt = t.getDType();
    if (!dt.isCodatatype() && !dt.isWellFounded())
    {
      throw Exception("Datatype sort " + dt.getName() + " is not well-founded");
    }
  }
}

/* ---- The TypeNode queries that read a description ---- */

const DType& TypeNode::getDType() const
{
  return getNodeManager()->getDTypeFor(*this);
}

bool TypeNode::isRecord() const
{
  return getKind() == kind::DATATYPE_TYPE && getDType().isRecord();
}

bool TypeNode::isCodatatype() const
{
  return isDatatype() && getDType().isCodatatype();
}

bool TypeNode::isSygusDatatype() const
{
  return isDatatype() && getDType().isSygus();
}

bool TypeNode::isInstantiatedDatatype() const
{
  switch (getKind())
  {
    case kind::DATATYPE_TYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      return true;
    case kind::PARAMETRIC_DATATYPE:
    {
      const DType& dt = (*this)[0].getDType();
      for (size_t i = 0, n = dt.getNumParameters(); i < n; ++i)
      {
        if ((*this)[static_cast<int>(i) + 1] == dt.getParameter(i))
        {
          return false;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

bool TypeNode::isInstantiated() const
{
  return isInstantiatedDatatype() || isInstantiatedUninterpretedSort();
}

bool TypeNode::isParameterInstantiatedDatatype(size_t n) const
{
  const DType& dt = (*this)[0].getDType();
  return (*this)[static_cast<int>(n) + 1] != dt.getParameter(n);
}

}  // namespace quzo::internal
