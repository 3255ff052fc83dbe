// A button's text while its command runs: a spinning hourglass and what is happening.
export function BusyLabel({ text }: { text: string }) {
  return (
    <>
      <span aria-hidden="true" className="inline-block animate-spin">
        ⏳
      </span>
      {text}
    </>
  );
}
