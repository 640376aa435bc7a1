/* The two instances of the term trie. */
#include "expr/node_trie.h"

namespace quzo::internal
{

template class NodeTemplateTrie<true>;
template class NodeTemplateTrie<false>;

}  // namespace quzo::internal
