[Config]
SyntaxType=PascalScript
