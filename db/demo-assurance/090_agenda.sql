-- The agency's agenda over two days in March: a task done, one cancelled, one postponed to the
-- 11th where its copy waits beside another pending task. HEURE is hours.minutes (14.30 = 14 h 30).
INSERT INTO TYPEAGENDA (TYPEAGENDA) VALUES ('RENDEZ-VOUS CLIENT');
INSERT INTO TYPEAGENDA (TYPEAGENDA) VALUES ('SINISTRE');
INSERT INTO TYPEAGENDA (TYPEAGENDA) VALUES ('RELANCE');

INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (1, '2026-03-10', 8.30, 'RENDEZ-VOUS CLIENT', 'Urgent', 'Signer le renouvellement de la police auto',
          '2026-03-10', 'Police renouvelée', 'Trés bien réalisée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (2, '2026-03-10', 10.00, 'RELANCE', 'Ordinaire', 'Relancer l''assuré pour la quittance impayée',
          '2026-03-10', 'Assuré absent, à rappeler demain', 'Reportée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (3, '2026-03-10', 15.45, 'SINISTRE', 'Ordinaire', 'Constat avec l''expert à Sousse',
          '2026-03-10', 'Annulé par l''expert', 'Annulée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, ACTION)
  VALUES (4, '2026-03-11', 10.00, 'RELANCE', 'Ordinaire', 'Relancer l''assuré pour la quittance impayée',
          'Assuré absent, à rappeler demain');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET)
  VALUES (5, '2026-03-11', 9.15, 'SINISTRE', 'Trés Urgent', 'Déclarer le sinistre incendie à la compagnie');
