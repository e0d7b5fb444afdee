-- Tasks are numbered by maximum plus one, as every numbered table.
CREATE DESCENDING INDEX AGENDA_MAX ON AGENDA (NUMERO);
