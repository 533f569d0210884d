export type FontCategory = 'sans' | 'serif' | 'mono' | 'hand';
export type FontStyle = 'normal' | 'italic';

export interface FontFaceInfo {
  category: FontCategory | string;
  family: string;
  style: FontStyle | string;
  weight: number;
  src: string;
  builtin: boolean;
  deprecated?: boolean;
  unicodeRange?: string;
  sizeAdjust?: string;
}
