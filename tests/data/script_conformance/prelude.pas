{$mode delphi}{$H+}
// Real constants as doubles, as the engine has no wider type.
{$MINFPCONSTPREC 64}
uses SysUtils, Math;

// The engine's ShowMessage takes any value as text; these overloads print
// the same texts (Booleans as True/False, reals in the general format).
procedure ShowMessage(const s: string); overload; begin writeln(s); end;
procedure ShowMessage(i: Int64); overload; begin writeln(IntToStr(i)); end;
procedure ShowMessage(d: Double); overload; begin writeln(FloatToStr(d)); end;
procedure ShowMessage(b: Boolean); overload; begin writeln(BoolToStr(b, True)); end;

// The engine's StringReplace always replaces every occurrence.
function StringReplace(const s, oldPattern, newPattern: string): string; overload;
begin
  Result := SysUtils.StringReplace(s, oldPattern, newPattern, [rfReplaceAll]);
end;

