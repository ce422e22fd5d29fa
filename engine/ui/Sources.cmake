# Sources of the ui module: menus, menu items and the scroll view.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FocusRing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItemSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItemToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollView.cpp
)
