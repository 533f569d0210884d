export { mergeClassNames, type ClassValue } from './classNames';
export { unique, commonValue, dropUndefined } from './collections';
export { formatRelativeTime } from './relativeTime';
export { kebabToTitleCase } from './text';
export { imageFormatExtension, type ImageFormatOptions } from './imageFormat';
