export { SidebarProvider, SIDEBAR_WIDTH, SIDEBAR_WIDTH_ICON, SIDEBAR_WIDTH_MOBILE } from './SidebarProvider';
export { Sidebar, SidebarInset } from './Sidebar';
export * from './SidebarParts';
export { useSidebar, type SidebarContextValue, type SidebarState } from './SidebarContext';
export { useIsMobile, MOBILE_BREAKPOINT } from './useIsMobile';
export { isSidebarToggleKey, SIDEBAR_KEYBOARD_SHORTCUT } from './toggleKey';
