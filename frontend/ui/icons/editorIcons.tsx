// The editor's own stroke icons: tools and style options a general line-icon set does not show.
import { StrokeIcon, type IconProps } from './StrokeIcon';

const round = { strokeLinecap: 'round', strokeLinejoin: 'round' } as const;
const roundCap = { strokeLinecap: 'round' } as const;

export const ConnectorToolIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <circle cx="5" cy="19" r="2" />
    <circle cx="19" cy="5" r="2" />
    <path d="M6.5 17.5 17.5 6.5" {...roundCap} />
  </StrokeIcon>
);

export const LineToolIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 20 20 4" {...roundCap} />
  </StrokeIcon>
);

export const StrokeSolidIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 12h16" {...roundCap} />
  </StrokeIcon>
);

export const StrokeDottedIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 12h16" strokeDasharray="1 4" {...roundCap} />
  </StrokeIcon>
);

export const StrokeDashedIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 12h16" strokeDasharray="4 7" {...roundCap} />
  </StrokeIcon>
);

// The top-right corner of a box; these four keep square ends so the corner reads as drawn.
export const CornerNoneIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 6h14v14" />
  </StrokeIcon>
);

export const CornerSmallIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 6h10a4 4 0 0 1 4 4v10" />
  </StrokeIcon>
);

export const CornerLargeIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 6h8a6 6 0 0 1 6 6v8" />
  </StrokeIcon>
);

export const CornerFullIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 6h4a10 10 0 0 1 10 10v4" />
  </StrokeIcon>
);

export const LineStraightIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 19 12 5l8 14" {...roundCap} />
  </StrokeIcon>
);

export const LineCurveIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M4 17C6 5 15 3 20 19" {...roundCap} />
  </StrokeIcon>
);

const fillBox = <rect x="5" y="5" width="14" height="14" rx="1" />;

export const FillNoneIcon = (p: IconProps) => <StrokeIcon {...p}>{fillBox}</StrokeIcon>;

const hachure = <path d="M5.5 11.5 11.5 5.5M6 18 18 6M12.5 18.5 18.5 12.5" {...roundCap} />;

export const FillHachureIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {fillBox}
    {hachure}
  </StrokeIcon>
);

export const FillCrossHatchIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {fillBox}
    {hachure}
    <path d="M5.5 12.5 11.5 18.5M6 6 18 18M12.5 5.5 18.5 11.5" {...roundCap} />
  </StrokeIcon>
);

export const FillSolidIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <rect x="5" y="5" width="14" height="14" rx="1" fill="currentColor" />
  </StrokeIcon>
);

export const RoughnessNoneIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M3 15 7 9l4 6 4-6 4 6 2-3" {...round} />
  </StrokeIcon>
);

export const RoughnessLowIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M3 14c2-6 4-6 6-2s4 4 6 0 4-4 6-1" {...roundCap} />
  </StrokeIcon>
);

export const RoughnessHighIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M3 14c2-6 4-6 6-2s4 4 6 0 4-4 6-1" {...roundCap} />
    <path d="M3 10c3 6 5 5 7 0s4-3 6 2 4 2 5 0" {...roundCap} />
  </StrokeIcon>
);

const textLines = <path d="M12 7h8M12 12h8M12 17h8" {...roundCap} />;

export const TextAlignTopIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {textLines}
    <path d="M6 19V5M3 8l3-3 3 3" {...roundCap} />
  </StrokeIcon>
);

export const TextAlignMiddleIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {textLines}
    <path d="M6 3v6M4 7l2 2 2-2M6 21v-6M4 17l2-2 2 2" {...roundCap} />
  </StrokeIcon>
);

export const TextAlignBottomIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {textLines}
    <path d="M6 5v14M3 16l3 3 3-3" {...roundCap} />
  </StrokeIcon>
);

// Stacking order: a front square (upper left) over a rear one (lower right); of the rear square only
// the part outside the front one is drawn.
const frontSquare = { x: 3, y: 3, width: 11, height: 11, rx: 1 };
const rearVisible = 'M14 10h6a1 1 0 0 1 1 1v9a1 1 0 0 1-1 1h-9a1 1 0 0 1-1-1v-6h3a1 1 0 0 0 1-1z';

export const BringToFrontIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <rect {...frontSquare} fill="currentColor" />
    <path d={rearVisible} />
  </StrokeIcon>
);

export const SendToBackIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <rect {...frontSquare} />
    <path d={rearVisible} fill="currentColor" />
  </StrokeIcon>
);

export const BringForwardIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <rect {...frontSquare} fill="currentColor" />
    <path d={rearVisible} />
    <path d="M8 21 3.5 16.5M3.5 20v-3.5H7" {...round} />
  </StrokeIcon>
);

export const SendBackwardIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <rect {...frontSquare} />
    <path d={rearVisible} fill="currentColor" />
    <path d="M3.5 16.5 8 21M8 17.5V21H4.5" {...round} />
  </StrokeIcon>
);

export const MaximizeIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <rect x="3" y="3" width="18" height="18" rx="2" />
    <rect x="3" y="11" width="10" height="10" rx="2" />
  </StrokeIcon>
);
