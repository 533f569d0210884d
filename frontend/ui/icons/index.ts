export * from './editorIcons';
export * from './arrowheadIcons';
export { AppLogo } from './AppLogo';
export { StrokeIcon, type IconProps } from './StrokeIcon';
export * from './lineIcons';
