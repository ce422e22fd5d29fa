# Data: the scrambled settings store, its utilities and the function-ball inventory.
list(APPEND ORVGAMES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ORVIAPHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVUserDefaultManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ORVUtility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelkoFileUtils.cpp
)
