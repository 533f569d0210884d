export * from './menuTypes';
export { defaultMenus } from './defaultMenus';
export { createMenuStore, mapMenuItems, useMenuStore, type MenuItemState, type MenuState } from './menuStore';
export {
  computeMenuStates,
  editorMenuFacts,
  type MenuFactsSource,
  type EditorMenuFacts,
  type MenuStateInput,
  type SelectionFacts,
} from './menuStates';
