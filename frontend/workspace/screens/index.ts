// The workspace screens, for the window's root layout to mount inside a WorkspaceScreensProvider.
export { AppSidebar, type AppSidebarProps } from './AppSidebar';
export { FolderView, type FolderViewProps } from './FolderView';
export { FolderTree, FileEntryTree, FileEntryTreeNode } from './FolderTree';
export { FileCard } from './FileCard';
export { InfiniteScrollArea } from './InfiniteScrollArea';
export { createConfirmController, type ConfirmController } from './ConfirmHost';
export { placeholderThumbnails, type ThumbnailRenderer, type ThumbnailState } from './thumbnails';
export { WorkspaceScreensProvider, useWorkspace, type WorkspaceScreensDeps } from './workspaceContext';
