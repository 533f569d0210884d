import { Button } from '../kit/Button';
import { Toggle } from '../kit/Toggle';
import { Tooltip, TooltipContent, TooltipTrigger } from '../kit/Tooltip';
import { FillHachureIcon, NewFileIcon, TextIcon } from '../icons';
import { Row, Section } from './Section';

const VARIANTS = ['default', 'destructive', 'outline', 'secondary', 'ghost', 'link'] as const;
const SIZES = ['default', 'sm', 'lg'] as const;
const ICON_SIZES = ['icon', 'icon-sm', 'icon-lg'] as const;
const TOGGLE_SIZES = ['default', 'sm', 'lg'] as const;

export function ButtonsPage() {
  return (
    <>
      <Section title="Button">
        <div className="flex flex-col gap-2">
          {VARIANTS.map((variant) => (
            <Row key={variant} label={variant}>
              {SIZES.map((size) => (
                <Button key={size} variant={variant} size={size}>
                  {size}
                </Button>
              ))}
              <Button variant={variant}>
                <NewFileIcon /> With icon
              </Button>
              {ICON_SIZES.map((size) => (
                <Button
                  key={size}
                  variant={variant}
                  size={size}
                  aria-label={`New file (${variant}, ${size})`}
                >
                  <NewFileIcon />
                </Button>
              ))}
              <Button variant={variant} disabled>
                Disabled
              </Button>
              <Button variant={variant} aria-invalid>
                Invalid
              </Button>
            </Row>
          ))}
        </div>
      </Section>
      <Section title="Toggle">
        <div className="flex flex-col gap-2">
          {(['default', 'outline'] as const).map((variant) => (
            <Row key={variant} label={variant}>
              {TOGGLE_SIZES.map((size) => (
                <Toggle key={size} variant={variant} size={size} aria-label={`Text (${variant}, ${size})`}>
                  <TextIcon />
                </Toggle>
              ))}
              <Toggle variant={variant} defaultPressed aria-label={`Hachure pressed (${variant})`}>
                <FillHachureIcon />
              </Toggle>
              <Toggle variant={variant} disabled aria-label={`Hachure disabled (${variant})`}>
                <FillHachureIcon />
              </Toggle>
              <Toggle variant={variant}>Aa</Toggle>
            </Row>
          ))}
        </div>
      </Section>
      <Section title="Tooltip">
        <Tooltip>
          <TooltipTrigger render={<Button variant="outline" />}>Hover for a tooltip</TooltipTrigger>
          <TooltipContent side="bottom">Tooltips open without delay</TooltipContent>
        </Tooltip>
      </Section>
    </>
  );
}
