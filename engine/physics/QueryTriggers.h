#pragma once

namespace engine {

// Whether a query (overlap, ray cast) reports trigger colliders. Including them is the default,
// as in most game engines.
enum class QueryTriggers { kInclude, kIgnore };

}  // namespace engine
